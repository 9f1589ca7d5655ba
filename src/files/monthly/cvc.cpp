// CVC: the entity's vehicles and equipment. Record 10 for each one acquired in the month, 20 for the
// month's fuel and parts by vehicle, commitment and kind of expense (from the material requisitions),
// 30 for the school routes each vehicle ran in the month (the school-route registry) and 40 for each one
// written off in the month. A vehicle belongs to the entity through its cost centre, which also gives
// the unit written.
//
// A vehicle (type "03") is known by plate, chassis and RENAVAM; any other item has no plate and is known
// by its serial number, the chassis field of the register. The owner's document is sent only for a
// vehicle of someone else (situation "02" or "03"): the own fleet ("01") has no owner to name.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

using namespace despesa;

namespace {

// The unit of a vehicle's first cost centre of the entity (parameter: entity), and the condition that
// it has one there (parameter: entity).
const char *const UnidadeDoVeiculo =
    "(select first 1 c.ORGAO || '0' || c.UNIDADE from CENTROCUSTO c where c.PLACA = v.PLACA and c.EMPRESA = ?"
    " order by c.CODCCUSTO)";
// Both fragments rely on the correlation alias v and each takes the entity as its own parameter,
// so a query using both binds the entity twice. The unit fragment sits in the select list, so its
// parameter comes first: acquisitions bind {entity, start, end, entity}.
const char *const VeiculoDaEntidade = "exists (select 1 from CENTROCUSTO c where c.PLACA = v.PLACA and c.EMPRESA = ?)";

// Shared error value for every missing required field reported below.
const QString NaoInformado = QStringLiteral("NÃO INFORMADO.");

} // namespace

// Writes the four record kinds in a fixed order, 10, 20, 30 and then 40, into the single file
// opened here. Each section runs its own query and writes one line per returned row.
void TdmGera2017::geraCVC() {
    // If the file cannot be opened, nothing is queried or written, and fechaArquivo is never
    // reached.
    if (!abreArquivo()) return;

    // Month bounds and entity are wrapped once as Valor so that each query's parameter list can
    // reuse them.
    const Valor inicio = inicioDoMes(*this), fim = fimDoMes(*this), entidade(ctx.entidade);

    // 1. Acquisitions of the month.
    abreConsulta(QStringLiteral("select v.PLACA, v.TIPO_TCE, v.SUBTIPO_TCE, v.MODELO, v.ANO, v.CHASSI, v.RENAVAM, v.VINCULO_TCE,"
                                " v.DESLOCAMENTO_TCE, m.DESCRICAO_MAR, f.CODTIP, f.INSMF, %1 as CODUNIDADE"
                                " from VEICULO v"
                                " left join VEICULO_MARCA m on m.CODIGO_MAR = v.CODIGO_MARCA_VEI"
                                " left join DESFOR f on f.CODIF = v.CODIF_TERCEIRO"
                                " where v.AQUISICAO between ? and ? and %2"
                                " order by v.PLACA")
                     .arg(QString::fromLatin1(UnidadeDoVeiculo), QString::fromLatin1(VeiculoDaEntidade)),
                 CdsAux, {entidade, inicio, fim, entidade});
    // This loop reads CdsAux and advances through proximoRegistro(), while the later sections step
    // their own Tabela with t.proximo().
    for (; !CdsAux.eof(); proximoRegistro()) {
        // Values are trimmed before the emptiness checks, so a field holding only blanks counts as
        // not informed.
        const QString placa = CdsAux.texto(QStringLiteral("PLACA")).trimmed();
        const QString tipo = CdsAux.texto(QStringLiteral("TIPO_TCE")).trimmed();
        const QString situacao = CdsAux.texto(QStringLiteral("VINCULO_TCE")).trimmed();
        const QString modelo = CdsAux.texto(QStringLiteral("MODELO")).trimmed();
        const QString marca = CdsAux.texto(QStringLiteral("DESCRICAO_MAR")).trimmed();
        // One hint naming the plate serves all six required fields in the table below.
        const QString resolver = QStringLiteral("INFORMAR PARA VEÍCULO ") + placa + QStringLiteral(" EM: COMPRAS > FROTAS > CADASTRO DE VEÍCULOS. ");
        // Label/value pairs let a single loop report each missing field under its own label.
        const struct {
            const char *rotulo;
            QString valor;
        } obrigatorios[] = {
            {"PLACA", placa},
            {"TIPO DO VEÍCULO", tipo},
            {"SUBTIPO DO VEÍCULO", CdsAux.texto(QStringLiteral("SUBTIPO_TCE")).trimmed()},
            {"MARCA SEM INFORMAÇÃO!", marca},
            {"MODELO DO VEÍCULO", modelo},
            {"ANO DO VEÍCULO", CdsAux.texto(QStringLiteral("ANO")).trimmed()},
        };
        // Every empty value produces its own error, but the record 10 line is still written with
        // that field blank.
        for (const auto &o : obrigatorios)
            if (o.valor.isEmpty()) registraErro(QString::fromUtf8(o.rotulo), NaoInformado, false, resolver);
        // Situation is checked apart from the table because its hint points to a specific field on
        // the register's tribunal tab.
        if (situacao.isEmpty())
            registraErro(QStringLiteral("SITUAÇÃO"), NaoInformado, false,
                         QStringLiteral("INFORMAR PARA VEÍCULO ") + placa +
                             QStringLiteral(" EM: COMPRAS > FROTAS > CADASTRO DE VEÍCULOS > CAMPO VÍNCULO DA ABA TRIBUNAL DE CONTAS "));

        const QString chassi = CdsAux.texto(QStringLiteral("CHASSI")).trimmed();
        // Only type "03" counts as a vehicle and fills plate, chassis and RENAVAM. For any other
        // type those three fields stay blank and the chassis goes to the serial-number field.
        const bool veiculo = tipo == u"03";
        QString tipoDocumento, documento;
        // Outside situations "02" and "03", both document fields stay empty and are written blank.
        if (situacao == u"02" || situacao == u"03") {
            const QString codtip = CdsAux.texto(QStringLiteral("CODTIP")).trimmed();
            // CODTIP "02" gives "1" and "01" gives "2". Anything else gives "3", including an
            // empty value when the left join to DESFOR found no supplier.
            tipoDocumento = codtip == u"02" ? QStringLiteral("1") : codtip == u"01" ? QStringLiteral("2") : QStringLiteral("3");
            documento = somenteNumeros(CdsAux.texto(QStringLiteral("INSMF")));
        }
        // The model is written twice, once 100 wide and once 50 wide. For type "03" plate
        // "ABC1234", the 8-wide field gets the plate and the 20-wide serial field stays blank.
        gravaLinha(Registro()
                       .TF(2, "10")
                       .ST(2, ctx.codigoOrgao)
                       .ST(5, CdsAux.texto(QStringLiteral("CODUNIDADE")))
                       .ST(10, placa)
                       .ST(2, tipo)
                       .ST(2, CdsAux.texto(QStringLiteral("SUBTIPO_TCE")))
                       .ST(100, modelo)
                       .ST(50, marca)
                       .ST(50, modelo)
                       .ST(4, CdsAux.texto(QStringLiteral("ANO")))
                       .ST(8, veiculo ? placa : QString())
                       .ST(30, veiculo ? chassi : QString())
                       .ST(14, veiculo ? CdsAux.texto(QStringLiteral("RENAVAM")) : QString())
                       .ST(20, veiculo ? QString() : chassi)
                       .ST(2, situacao)
                       .ST(1, tipoDocumento)
                       .ST(14, documento)
                       .ST(2, CdsAux.texto(QStringLiteral("DESLOCAMENTO_TCE"))));
    }

    // 2. Fuel and parts of the month, by vehicle, commitment and kind of expense.
    Tabela t;
    // Rows are grouped by the first nine columns. Each output line therefore sums quantity and
    // value, and takes the lowest and highest odometer, for one plate, unit, commitment, date,
    // use, expense kind, product text and unit of the item's cost centre. The filter uses the
    // requisition's DTPAG, not the commitment date. The unit here comes from the item's own cost
    // centre, not from the vehicle's first one.
    abreConsulta(QStringLiteral("select i.PLACA, dd.ORGAO || '0' || dd.UNIDADE as CODUNIDADEEMPENHO, r.NEMPG_REQUI, d.DATAE as DTEMPENHO,"
                                " cast(case when v.HORIMETRO = 'S' then '02' else '01' end as varchar(2)) as TIPOUSO,"
                                " substring(p.TIPOPRO_TCE from 1 for 2) as TIPOGASTO, p.DISC1, v.KMINICIAL,"
                                " c.ORGAO || '0' || c.UNIDADE as CODUNIDADE,"
                                " sum(i.QUAN2) as QUANTIDADE, sum(i.VATO2) as VALOR, min(i.KM) as KMMENOR, max(i.KM) as KMMAIOR"
                                " from ICADREQ i"
                                " inner join REQUI r on r.REQUI = i.REQUI"
                                " inner join CENTROCUSTO c on c.CODCCUSTO = i.CODCCUSTO"
                                " inner join VEICULO v on v.PLACA = i.PLACA"
                                " left join CADEST p on p.CADPRO = i.CADPRO"
                                " left join DESPES d on d.PKEMP = r.PKEMP_REQUI"
                                " left join DESDIS dd on dd.FICHA = d.FICHA"
                                " where r.DTPAG between ? and ? and c.EMPRESA = ? and i.PLACA is not null and i.PLACA <> ''"
                                " group by 1, 2, 3, 4, 5, 6, 7, 8, 9"
                                " order by 1, 3, 6, 7"),
                 t, {inicio, fim, entidade});
    // In month 1 the starting odometer is the vehicle's registered KMINICIAL. In every other month
    // it is the lowest KM among the grouped items.
    const bool janeiro = ctx.mes == 1;
    for (; !t.eof(); t.proximo()) {
        const QString kmInicial = janeiro ? t.texto(QStringLiteral("KMINICIAL")) : t.texto(QStringLiteral("KMMENOR"));
        // Quantity is written with 4 decimals. Value uses the default VL precision.
        gravaLinha(Registro()
                       .TF(2, "20")
                       .ST(2, ctx.codigoOrgao)
                       .ST(5, t.texto(QStringLiteral("CODUNIDADE")))
                       .ST(10, t.texto(QStringLiteral("PLACA")))
                       .ST(1, QStringLiteral("2"))
                       .ST(5, t.texto(QStringLiteral("CODUNIDADEEMPENHO")))
                       .ST(22, numeroEmpenho(t.texto(QStringLiteral("NEMPG_REQUI"))))
                       .ST(8, digitosData(t.valor(QStringLiteral("DTEMPENHO"))))
                       .ST(6, somenteNumeros(kmInicial))
                       .ST(6, somenteNumeros(t.texto(QStringLiteral("KMMAIOR"))))
                       .ST(2, t.texto(QStringLiteral("TIPOGASTO")))
                       .VL(14, t.dinheiro(QStringLiteral("QUANTIDADE")), 4)
                       .VL(14, t.dinheiro(QStringLiteral("VALOR")))
                       .ST(50, t.texto(QStringLiteral("DISC1")))
                       .ST(1, QStringLiteral("1")));
    }

    // 3. School routes of the month.
    abreConsulta(QStringLiteral("select r.PLACA, r.NOME_ESTAB, r.LOCALIDADE, r.QTD_DIAS, r.DISTANCIA, r.NRO_PASSAG, r.TURNO,"
                                " %1 as CODUNIDADE"
                                " from ROTAS_ESCOLARES r"
                                " inner join VEICULO v on v.PLACA = r.PLACA"
                                " where r.MES = ? and %2"
                                " order by r.PLACA, r.CODIGO")
                     .arg(QString::fromLatin1(UnidadeDoVeiculo), QString::fromLatin1(VeiculoDaEntidade)),
                 t, {entidade, Valor(ctx.textoMes()), entidade});
    // The route registry is filtered by month text alone, with no year, and binds {entity, month,
    // entity}. Each route row gives one record 30 line, ordered by plate and route code.
    for (; !t.eof(); t.proximo())
        gravaLinha(Registro()
                       .TF(2, "30")
                       .ST(2, ctx.codigoOrgao)
                       .ST(5, t.texto(QStringLiteral("CODUNIDADE")))
                       .ST(10, t.texto(QStringLiteral("PLACA")))
                       .ST(250, t.texto(QStringLiteral("NOME_ESTAB")))
                       .ST(250, t.texto(QStringLiteral("LOCALIDADE")))
                       .ST(2, t.texto(QStringLiteral("QTD_DIAS")))
                       .VL(11, t.dinheiro(QStringLiteral("DISTANCIA")))
                       .ST(5, t.texto(QStringLiteral("NRO_PASSAG")))
                       .ST(2, t.texto(QStringLiteral("TURNO"))));

    // 4. Write-offs of the month.
    abreConsulta(QStringLiteral("select v.PLACA, v.TIPOBAIXA_TCE, v.NOTAEXPBAIXA, v.DTBAIXA, %1 as CODUNIDADE"
                                " from VEICULO v"
                                " where v.BAIXADO = 'S' and v.PLACA is not null and v.PLACA <> '' and v.DTBAIXA between ? and ? and %2"
                                " order by v.PLACA")
                     .arg(QString::fromLatin1(UnidadeDoVeiculo), QString::fromLatin1(VeiculoDaEntidade)),
                 t, {entidade, inicio, fim, entidade});
    // Only written-off items with a non-empty plate and a write-off date inside the month are
    // listed.
    for (; !t.eof(); t.proximo()) {
        const QString tipo = t.texto(QStringLiteral("TIPOBAIXA_TCE")).trimmed();
        // A missing write-off type is reported, but the record 40 line is still written with that
        // field blank.
        if (tipo.isEmpty())
            registraErro(QStringLiteral("TIPO DE BAIXA"), NaoInformado, false,
                         QStringLiteral("INFORMAR EM: COMPRAS > FROTA > CADASTRO DE VEÍCULOS > ABA \"TRIBUNAL DE CONTAS\""));
        // The 50-wide explanation is filled only when the write-off type is "99". For any other
        // type, including an empty one, it stays blank.
        gravaLinha(Registro()
                       .TF(2, "40")
                       .ST(2, ctx.codigoOrgao)
                       .ST(5, t.texto(QStringLiteral("CODUNIDADE")))
                       .ST(10, t.texto(QStringLiteral("PLACA")))
                       .ST(2, tipo)
                       .ST(50, tipo == u"99" ? t.texto(QStringLiteral("NOTAEXPBAIXA")) : QString())
                       .DS(8, t.data(QStringLiteral("DTBAIXA"))));
    }
    // Closing happens only after all four sections have written their lines.
    fechaArquivo();
}
