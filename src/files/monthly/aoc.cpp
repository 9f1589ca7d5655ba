// AOC: the budget changes made by decree in the month (the movements of DESALD dated in the month), only in
// the city hall's remittance; every other entity sends the record "99". Per decree:
//
//   10  the decree: number and date
//   11  its kind (CADDECRETO.TIPO_DECRETO) and the amount it opened (the sum of its additions)
//   12  the law it rests on: number, date, kind ("LAOP" for a law that authorises changes) and, for a
//       law that changes the budget, the kind of change the decree's kind gives; the amount opened
//   13  each origin of the resources with the amount it paid
//   14  each allocation changed, by origin, addition ("1") or reduction ("2"), unit, function,
//       sub-function, program, action, nature and source; the amount written positive
//
// A movement of value 0 is neither an addition nor a reduction: it is left out of records 14, with a
// warning naming its decree.
//
// A decree is listed when it has an addition in the month: a decree whose movements of the month are all
// reductions is not sent, nor are its reductions. The amounts of records 11 to 13 are the additions of
// movements on allocations that exist (the same movements records 14 add up), so that the decree's
// records agree with each other. Every query runs once; the detail rows are matched to their decree in
// memory.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

using namespace despesa;

namespace {

// The movements M with their decree C and allocation D; DoMes keeps those of the month (parameters: first
// and last day).
const char *const Juncoes =
    " from DESALD m"
    " inner join CADDECRETO c on c.DECRETO = m.DECRETO"
    " inner join DESDIS d on d.FICHA = m.FICHA";
const char *const DoMes = " where m.DTLAN between ? and ?";

// The origin of the resources of a movement. An open allocation is one created by the change itself
// (no initial allocation) and not an extraordinary credit. The kinds of decree that move allocations
// without new resources take '98'.
const char *const Origem =
    "cast(case"
    " when c.TIPO_DECRETO in ('05', '06', '07', '08', '09', '10', '12', '13') then '98'"
    " when d.DOTAC > 0 and m.IE = 3 then '01'"
    " when d.DOTAC = 0 and (d.CREDITO is null or d.CREDITO <> 'EX') and m.IE = 3 then '01'"
    " when d.DOTAC > 0 and m.IE = 2 then '02'"
    " when d.DOTAC = 0 and (d.CREDITO is null or d.CREDITO <> 'EX') and m.IE = 2 then '02'"
    " when d.DOTAC > 0 and m.IE = 1 then '03'"
    " when d.DOTAC > 0 and (m.IE = 1 or m.IE >= 8) and m.VALOR = 0 then '03'"
    " when d.DOTAC = 0 and (d.CREDITO is null or d.CREDITO <> 'EX') and m.IE = 1 then '03'"
    " when d.DOTAC = 0 and (d.CREDITO is null or d.CREDITO <> 'EX') and (m.IE = 1 or m.IE >= 8) and m.VALOR = 0 then '03'"
    " when d.DOTAC > 0 and m.IE = 4 then '04'"
    " when d.DOTAC = 0 and (d.CREDITO is null or d.CREDITO <> 'EX') and m.IE = 4 then '04'"
    " else '' end as varchar(2))";

// The decrees with an addition in the month.
QString sqlDecretos() {
    return QStringLiteral("select distinct c.DECRETO as NRODECRETO, c.DTLAN as DATADECRETO"
                          " from DESALD m inner join CADDECRETO c on c.DECRETO = m.DECRETO"
                          " where m.DTLAN between ? and ? and m.VALOR > 0"
                          " order by 1, 2");
}

// Record 11: per decree, date and kind, the sum of the additions.
QString sqlTipos() {
    return QStringLiteral("select c.DECRETO, c.DTLAN, c.TIPO_DECRETO as TIPODECRETO, sum(m.VALOR) as VLALTERACAO")
           + QLatin1String(Juncoes) + QLatin1String(DoMes) + QStringLiteral(" and m.VALOR > 0 group by 1, 2, 3 order by 1, 2, 3");
}

// Record 12: the law behind each decree, its kind as the law registry gives it (one kind per law number
// and date, however many articles the law has), the kind of change by the decree's kind, and the sum of
// the additions.
QString sqlLeis() {
    return QStringLiteral("select c.DECRETO, c.LEI as NROLEIALTERACAO, c.DTLEI as DATALEIALTERACAO, a.TIPOLEI as TPLEIORIGDECRETO,"
                          " cast(case when c.TIPO_DECRETO = '01' then '1' when c.TIPO_DECRETO = '02' then '2'"
                          "  when c.TIPO_DECRETO in ('08', '09', '10') then '3' when c.TIPO_DECRETO = '05' then '4'"
                          "  when c.TIPO_DECRETO = '11' then '5' end as varchar(1)) as TIPOLEIALTERACAO,"
                          " sum(m.VALOR) as VALORABERTOLEI")
           + QLatin1String(Juncoes)
           + QStringLiteral(" left join (select cast(l.LEI as varchar(20)) as LEI, l.DTLEI, max(l.TIPOLEI) as TIPOLEI"
                            "  from AUTORCAM l group by 1, 2) a on a.LEI = cast(c.LEI as varchar(20)) and a.DTLEI = c.DTLEI")
           + QLatin1String(DoMes) + QStringLiteral(" and m.VALOR > 0 group by 1, 2, 3, 4, 5 order by 1, 2, 3, 4, 5");
}

// Record 13: per decree and date, the origin of the resources and the sum of the additions.
QString sqlOrigens() {
    return QStringLiteral("select c.DECRETO, c.DTLAN, ") + QLatin1String(Origem)
           + QStringLiteral(" as ORIGEMRECALTERACAO, sum(m.VALOR) as VALORABERTOORIGEM") + QLatin1String(Juncoes)
           + QLatin1String(DoMes) + QStringLiteral(" and m.VALOR > 0 group by 1, 2, 3 order by 1, 2, 3");
}

// Record 14: every movement of the month (additions and reductions) by decree, origin, kind of change,
// unit, function, sub-function, program, action, nature and source, summed.
QString sqlDotacoes(const QString &fonte) {
    return QStringLiteral("  WITH RECURSIVE     TabAlteracoes as (select c.DECRETO, ") + QLatin1String(Origem)
           + QStringLiteral(" as ORIGEMRECALTERACAO,"
                            " cast(case when m.VALOR > 0 then '1' when m.VALOR < 0 then '2' end as varchar(1)) as TIPOALTERACAO,"
                            " d.ORGAO || '0' || d.UNIDADE as CODUNIDADE, d.FUNCAO as CODFUNCAO, d.SUBFUNCAO as CODSUBFUNCAO,"
                            " d.PROGRAMA as CODPROGRAMA, d.PROJATIV as IDACAO,"
                            " t.CATEGORIA || t.GRUPO || t.MODALIDADE || t.ELEMENTO as NATUREZADESPESA,"
                            " %1 as CODFONTERECURSOS, m.VALOR")
               .arg(fonte)
           + QLatin1String(Juncoes)
           + QStringLiteral(" left join TABCATEC t on t.CATEGORIA = d.CATEGORIA and t.GRUPO = d.GRUPO and t.MODALIDADE = d.MODALIDADE"
                            "  and t.ELEMENTO = d.ELEMENTO and t.DESDOBRO = d.DESDOBRO")
           + QLatin1String(DoMes)
           + QStringLiteral(")"
                            " select DECRETO, ORIGEMRECALTERACAO, TIPOALTERACAO, CODUNIDADE, CODFUNCAO, CODSUBFUNCAO, CODPROGRAMA,"
                            " IDACAO, NATUREZADESPESA, CODFONTERECURSOS, sum(VALOR) as VLACRESCIMOREDUCAO"
                            " from TabAlteracoes group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 order by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
}

// The rows of a loaded table by their decree number.
IndiceLinhas porDecreto(const Tabela &t) {
    IndiceLinhas indice;
    const int decreto = t.campo(QStringLiteral("DECRETO"));
    indice.monta(t, [&](int i) { return textoEm(t, i, decreto); });
    return indice;
}

} // namespace

void TdmGera2017::geraAOC() {
    if (!abreArquivo()) return;
    if (!ctx.prefeitura) {
        fechaArquivo();
        return;
    }

    const Valor inicio = inicioDoMes(*this), fim = fimDoMes(*this);
    Tabela leis, origens;
    abreConsulta(sqlTipos(), CdsAux1, {inicio, fim});
    abreConsulta(sqlLeis(), leis, {inicio, fim});
    abreConsulta(sqlOrigens(), origens, {inicio, fim});
    abreConsulta(sqlDotacoes(expressaoFonte(QStringLiteral("d"))), CdsAux4, {inicio, fim});
    abreConsulta(sqlDecretos(), CdsAux, {inicio, fim});

    const IndiceLinhas tipos = porDecreto(CdsAux1), leisDoDecreto = porDecreto(leis), origensDoDecreto = porDecreto(origens),
                       dotacoes = porDecreto(CdsAux4);
    const int tTipo = CdsAux1.campo(QStringLiteral("TIPODECRETO")), tValor = CdsAux1.campo(QStringLiteral("VLALTERACAO"));
    const int lNumero = leis.campo(QStringLiteral("NROLEIALTERACAO")), lData = leis.campo(QStringLiteral("DATALEIALTERACAO")),
              lTipo = leis.campo(QStringLiteral("TPLEIORIGDECRETO")), lAlteracao = leis.campo(QStringLiteral("TIPOLEIALTERACAO")),
              lValor = leis.campo(QStringLiteral("VALORABERTOLEI"));
    const int oOrigem = origens.campo(QStringLiteral("ORIGEMRECALTERACAO")), oValor = origens.campo(QStringLiteral("VALORABERTOORIGEM"));
    const Tabela &d = CdsAux4;
    const int dOrigem = d.campo(QStringLiteral("ORIGEMRECALTERACAO")), dTipo = d.campo(QStringLiteral("TIPOALTERACAO")),
              dUnidade = d.campo(QStringLiteral("CODUNIDADE")), dFuncao = d.campo(QStringLiteral("CODFUNCAO")),
              dSubfuncao = d.campo(QStringLiteral("CODSUBFUNCAO")), dPrograma = d.campo(QStringLiteral("CODPROGRAMA")),
              dAcao = d.campo(QStringLiteral("IDACAO")), dNatureza = d.campo(QStringLiteral("NATUREZADESPESA")),
              dFonte = d.campo(QStringLiteral("CODFONTERECURSOS")), dValor = d.campo(QStringLiteral("VLACRESCIMOREDUCAO"));

    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString decreto = CdsAux.texto(QStringLiteral("NRODECRETO"));
        gravaLinha(Registro().TF(2, "10").TF(2, ctx.codigoOrgao).ST(8, decreto).DS(8, CdsAux.data(QStringLiteral("DATADECRETO"))));

        for (int i : tipos.linhas(decreto))
            gravaLinha(Registro()
                           .TF(2, "11")
                           .ST(15, decreto)
                           .ST(8, decreto)
                           .TF(2, textoEm(CdsAux1, i, tTipo))
                           .VL(14, CdsAux1.valorEm(i, tValor).dinheiro()));

        for (int i : leisDoDecreto.linhas(decreto)) {
            const QString tipoLei = textoEm(leis, i, lTipo);
            gravaLinha(Registro()
                           .TF(2, "12")
                           .ST(15, decreto)
                           .ST(6, textoEm(leis, i, lNumero))
                           .DS(8, leis.valorEm(i, lData).data())
                           .ST(4, tipoLei == u"AOP" ? QStringLiteral("LAOP") : tipoLei)
                           .ST(1, tipoLei == u"LAO" ? textoEm(leis, i, lAlteracao) : QString())
                           .VL(14, leis.valorEm(i, lValor).dinheiro()));
        }

        for (int i : origensDoDecreto.linhas(decreto))
            gravaLinha(Registro()
                           .TF(2, "13")
                           .ST(15, decreto)
                           .ST(2, textoEm(origens, i, oOrigem))
                           .VL(14, origens.valorEm(i, oValor).dinheiro()));

        bool avisouValorZero = false;
        for (int i : dotacoes.linhas(decreto)) {
            const QString tipo = textoEm(d, i, dTipo);
            const Dinheiro valor = d.valorEm(i, dValor).dinheiro();
            if (tipo.isEmpty()) {
                // A movement of value 0 neither adds nor reduces: the layout has no kind of change for it.
                if (!avisouValorZero)
                    registraErro(QStringLiteral("VALOR DA ALTERAÇÃO ORÇAMENTÁRIA"),
                                 QStringLiteral("O DECRETO ") + decreto +
                                     QStringLiteral(" TEM MOVIMENTO DE VALOR ZERO, QUE NÃO FOI ENVIADO (NÃO É ACRÉSCIMO NEM REDUÇÃO)."),
                                 true, QStringLiteral("VERIFICAR EM: MÓDULO CONTAS - ALTERAÇÕES ORÇAMENTÁRIAS DO DECRETO ") + decreto);
                avisouValorZero = true;
                continue;
            }
            gravaLinha(Registro()
                           .TF(2, "14")
                           .ST(15, decreto)
                           .ST(2, textoEm(d, i, dOrigem))
                           .TF(1, tipo)
                           .TF(2, ctx.codigoOrgao)
                           .ST(5, textoEm(d, i, dUnidade))
                           .TF(2, textoEm(d, i, dFuncao))
                           .TF(3, textoEm(d, i, dSubfuncao))
                           .ST(4, textoEm(d, i, dPrograma))
                           .ST(4, textoEm(d, i, dAcao))
                           .ST(4, QStringLiteral(" "))
                           .ST(6, textoEm(d, i, dNatureza))
                           .ST(3, textoEm(d, i, dFonte))
                           .VL(14, tipo == u"2" ? valor.negado() : valor));
        }
    }
    fechaArquivo();
}
