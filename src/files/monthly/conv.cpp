// CONV: the agreements and transfer contracts received (kinds 4 to 7) registered in the month (record 10),
// their grantors (11), and the amendments of those agreements (20). The amounts sent are what the entity
// receives: the agreement's value less its own counterpart.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

using namespace despesa;

namespace {

// Parameters: entity, first and last day.
const char *const SqlConvenios =
    "select c.CONVENIO as CODCONVENIO, c.NUMCONV as NROCONVENIO, c.DTASSI as DATAASSINATURA, c.ESPECIF as OBJETOCONVENIO,"
    " c.DATA as DATAINIVIGENCIA, c.DTVENC as DATAFIMVIGENCIA, c.VALOR as VLCONVENIO, c.VALORCONTRAPARTIDA as VLCONTRAPARTIDA"
    " from CADCONV c"
    " where c.TIPO between 4 and 7 and c.EMPRESA = ? and c.DT_INSERIR between ? and ?"
    " order by c.CONVENIO";

// The grantors. Parameter: entity.
const char *const SqlConcedentes =
    "select c.CONVENIO as CODCONVENIO, '2' as TIPODOCUMENTO, f.INSMF as NRODOCUMENTO,"
    " case c.TIPOESFERA when 'F' then '1' when 'E' then '2' when 'M' then '3' else null end as ESFERA,"
    " c.VALOR as VALORCONCEDIDO, c.VALORCONTRAPARTIDA as VLCONTRAPARTIDA"
    " from CADCONV c inner join DESFOR f on f.CODIF = c.CODIF_CONC"
    " where c.TIPO between 4 and 7 and c.EMPRESA = ?"
    " order by c.CONVENIO";

// Amendments of the agreements registered in the month. Parameters: entity, first and last day.
const char *const SqlAditivos =
    "select c.CONVENIO as CODCONVENIO, c.NUMCONV as NROCONVENIO, c.DTASSI as DATAASSIORIG, a.TERMO as NROSEQTERMO,"
    " cast(a.DESCRICAO as varchar(500)) as DSCALTERACAO, a.DTLAN as DATAASSIADIT,"
    " coalesce(a.DATAENCERRAMENTO, c.DTVENC) as DATAFIMVIGENCIA, coalesce(a.VALOR, c.VALOR) as VALORATUALIZADO,"
    " c.VALORCONTRAPARTIDA as VLCONTRAATUALIZADO"
    " from CADCONVADITAMENTO a inner join CADCONV c on c.CONVENIO = a.CONVENIO"
    " where c.TIPO between 4 and 7 and c.EMPRESA = ? and c.DT_INSERIR between ? and ?"
    " order by c.NUMCONV, a.DTLAN, a.TERMO";

// Text of the error logged when an agreement has no signing date or a grantor has no sphere.
const QString NaoInformado = QStringLiteral("NÃO INFORMADO.");
const QString Dica = QStringLiteral("Informar em: Módulo Contas - Cad. Auxiliares - Convênios/Termos");

} // namespace

// Writes each agreement's record 10 followed by its records 11, and only after all agreements the
// records 20 of every amendment.
void TdmGera2017::geraCONV() {
    if (!abreArquivo()) return;

    // The grantors' query takes only the entity, so it covers every agreement of kinds 4 to 7;
    // only the rows whose code matches an agreement of the month are written.
    const Valor entidade(ctx.entidade), inicio(ctx.inicio), fim(ctx.fim);
    abreConsulta(QString::fromLatin1(SqlConvenios), CdsAux, {entidade, inicio, fim});
    abreConsulta(QString::fromLatin1(SqlConcedentes), CdsAux1, {entidade});
    abreConsulta(QString::fromLatin1(SqlAditivos), CdsAux2, {entidade, inicio, fim});
    IndiceLinhas concedentes;
    // Indexes the grantor rows by CODCONVENIO once, so each agreement finds its grantors in memory
    // instead of by a query per agreement.
    concedentes.monta(CdsAux1, [&](int i) { return textoEm(CdsAux1, i, CdsAux1.campo(QStringLiteral("CODCONVENIO"))); });

    // An empty or blank signing date is logged but does not stop the record: the line is still
    // written with whatever the date field gives.
    const auto confereAssinatura = [this](const Tabela &t, const char *campo) {
        if (t.texto(QString::fromLatin1(campo)).trimmed().isEmpty())
            registraErro(QStringLiteral("Data de assinatura do convênio código: ") + t.texto(QStringLiteral("CODCONVENIO")), NaoInformado,
                         false, Dica);
    };

    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString codigo = CdsAux.texto(QStringLiteral("CODCONVENIO"));
        // Read once because it is both subtracted and written: VLCONVENIO 100000.00 with
        // counterpart 20000.00 sends 80000.00 and 20000.00.
        const Dinheiro contrapartida = CdsAux.dinheiro(QStringLiteral("VLCONTRAPARTIDA"));
        confereAssinatura(CdsAux, "DATAASSINATURA");
        gravaLinha(Registro()
                       .TF(2, "10")
                       .ST(15, codigo)
                       .TF(2, ctx.codigoOrgao)
                       .ST(30, CdsAux.texto(QStringLiteral("NROCONVENIO")))
                       .DS(8, CdsAux.data(QStringLiteral("DATAASSINATURA")))
                       .ST(500, CdsAux.texto(QStringLiteral("OBJETOCONVENIO")))
                       .DS(8, CdsAux.data(QStringLiteral("DATAINIVIGENCIA")))
                       .DS(8, CdsAux.data(QStringLiteral("DATAFIMVIGENCIA")))
                       .VL(14, CdsAux.dinheiro(QStringLiteral("VLCONVENIO")) - contrapartida)
                       .VL(14, contrapartida));
        // An agreement with no grantor row (including one whose CODIF_CONC matches no DESFOR row,
        // given the inner join) gets no record 11; several rows give several records 11.
        for (int i : concedentes.linhas(codigo)) {
            // Moves CdsAux1 to the indexed row so the reads below see that grantor.
            CdsAux1.vaiPara(i);
            // ESFERA is null for any TIPOESFERA other than F, E or M, which arrives here as empty:
            // the error is logged and the record is written with an empty sphere.
            const QString esfera = CdsAux1.texto(QStringLiteral("ESFERA")).trimmed();
            if (esfera.isEmpty())
                registraErro(QStringLiteral("Esfera do concedente do convênio código: ") + codigo, NaoInformado, false, Dica);
            // The document number keeps only its digits before being fitted into 14 positions; the
            // document type is always the query's constant '2'.
            gravaLinha(Registro()
                           .TF(2, "11")
                           .ST(15, codigo)
                           .IN(1, CdsAux1.texto(QStringLiteral("TIPODOCUMENTO")))
                           .ST(14, somenteNumeros(CdsAux1.texto(QStringLiteral("NRODOCUMENTO"))))
                           .ST(1, esfera)
                           .VL(14, CdsAux1.dinheiro(QStringLiteral("VALORCONCEDIDO")) - CdsAux1.dinheiro(QStringLiteral("VLCONTRAPARTIDA"))));
        }
    }

    // The amendments are walked on CdsAux2 itself, from its first row, and a cancellation request
    // aborts the file by throwing.
    for (CdsAux2.primeiro(); !CdsAux2.eof(); CdsAux2.proximo()) {
        if (Fechar) throw GeracaoCancelada();
        // The counterpart is always the agreement's own, while the updated value falls back to the
        // agreement's value when the amendment has none.
        const Dinheiro contrapartida = CdsAux2.dinheiro(QStringLiteral("VLCONTRAATUALIZADO"));
        confereAssinatura(CdsAux2, "DATAASSIORIG");
        // The sequence of the term is the two characters from index 3 of TERMO: "00012" gives
        // "12"; a shorter text gives fewer or none.
        gravaLinha(Registro()
                       .TF(2, "20")
                       .TF(2, ctx.codigoOrgao)
                       .ST(30, CdsAux2.texto(QStringLiteral("NROCONVENIO")))
                       .DS(8, CdsAux2.data(QStringLiteral("DATAASSIORIG")))
                       .IN(2, CdsAux2.texto(QStringLiteral("NROSEQTERMO")).mid(3, 2))
                       .ST(500, CdsAux2.texto(QStringLiteral("DSCALTERACAO")))
                       .DS(8, CdsAux2.data(QStringLiteral("DATAASSIADIT")))
                       .DS(8, CdsAux2.data(QStringLiteral("DATAFIMVIGENCIA")))
                       .VL(14, CdsAux2.dinheiro(QStringLiteral("VALORATUALIZADO")) - contrapartida)
                       .VL(14, contrapartida));
    }
    // Called only after every record 10, 11 and 20 has been written.
    fechaArquivo();
}
