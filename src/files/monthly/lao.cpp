// LAO: the budget-change laws passed in the month (by the law's date), only in the city hall's
// remittance; every other entity sends the record "99".
//
//   10  a law that changes the budget (AUTORCAM.TIPOLEI 'LAO'), followed by
//   11  each of its articles: kind of credit, article, text, authorised amount
//   20  a law that authorises changes ('AOP'), followed by
//   21  each of its articles: kind of authorisation, article, text, new percentage
//
// AUTORCAM holds one row per article, so a law is the distinct number and date of its rows; the
// articles are read once and matched to their law by number in memory. A law without number is an error
// of its record 10 or 20, written all the same. "99" only when neither kind has a law in the month.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

using namespace despesa;

namespace {

// The laws of a kind in the month: number, date. Parameters: kind, first and last day.
const QString SqlLeis = QStringLiteral(
    "select distinct a.LEI, a.DTLEI from AUTORCAM a"
    " where a.TIPOLEI = ? and a.DTLEI between ? and ?"
    " order by 1, 2");

// Their articles, ordered by law and kind. The text is cut to its 512 characters in the query: a longer
// article must not stop the run. Parameters as above.
const QString SqlArtigos = QStringLiteral(
    "select distinct a.LEI, a.TIPOCREDITO, a.ARTIGO,"
    " cast(substring(a.JUSTIFICATIVA from 1 for 512) as varchar(512)) as DESCRICAOARTIGO,"
    " a.VL_AUTORIZADO, a.AUTPERC"
    " from AUTORCAM a"
    " where a.TIPOLEI = ? and a.DTLEI between ? and ?"
    " order by 1, 2, 3");

const QString RotuloLei = QStringLiteral("NÚMERO DA LEI");
const QString ProblemaLei = QStringLiteral("INVÁLIDO OU NÃO INFORMADO.");
const QString ResolverLei = QStringLiteral("VERIFICAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES - CADASTRO DE LEIS");

} // namespace

void TdmGera2017::geraLAO() {
    if (!abreArquivo()) return;
    if (!ctx.prefeitura) {
        fechaArquivo();
        return;
    }

    const Valor inicio = inicioDoMes(*this), fim = fimDoMes(*this);
    const Valor lao(QStringLiteral("LAO")), aop(QStringLiteral("AOP"));
    Tabela artigosLao, leisAop, artigosAop;
    abreConsulta(SqlArtigos, artigosLao, {lao, inicio, fim});
    abreConsulta(SqlLeis, leisAop, {aop, inicio, fim});
    abreConsulta(SqlArtigos, artigosAop, {aop, inicio, fim});
    abreConsulta(SqlLeis, CdsAux, {lao, inicio, fim});

    const auto indexa = [](IndiceLinhas &indice, const Tabela &t) {
        const int lei = t.campo(QStringLiteral("LEI"));
        indice.monta(t, [&](int i) { return textoEm(t, i, lei); });
    };
    IndiceLinhas porLeiLao, porLeiAop;
    indexa(porLeiLao, artigosLao);
    indexa(porLeiAop, artigosAop);

    const auto confereNumero = [this](const QString &numero) {
        if (numero.trimmed().isEmpty()) registraErro(RotuloLei, ProblemaLei, false, ResolverLei);
    };

    // The columns of the article rows (both kinds come from the same query).
    const int aLei = artigosLao.campo(QStringLiteral("LEI")), aTipo = artigosLao.campo(QStringLiteral("TIPOCREDITO")),
              aArtigo = artigosLao.campo(QStringLiteral("ARTIGO")), aTexto = artigosLao.campo(QStringLiteral("DESCRICAOARTIGO")),
              aValor = artigosLao.campo(QStringLiteral("VL_AUTORIZADO")), aPerc = artigosLao.campo(QStringLiteral("AUTPERC"));

    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString numero = CdsAux.texto(QStringLiteral("LEI"));
        confereNumero(numero);
        gravaLinha(Registro().TF(2, "10").TF(2, ctx.codigoOrgao).ST(6, numero).DS(8, CdsAux.data(QStringLiteral("DTLEI"))));
        for (int i : porLeiLao.linhas(numero)) {
            // The court reads ";" as the end of the field: the text keeps a comma in its place.
            QString texto = removeQuebras(textoEm(artigosLao, i, aTexto)).left(512);
            texto.replace(u';', u',');
            gravaLinha(Registro()
                           .TF(2, "11")
                           .ST(6, textoEm(artigosLao, i, aLei))
                           .TF(1, textoEm(artigosLao, i, aTipo))
                           .ST(6, textoEm(artigosLao, i, aArtigo))
                           .ST(512, texto)
                           .VL(14, artigosLao.valorEm(i, aValor).dinheiro()));
        }
    }

    for (leisAop.primeiro(); !leisAop.eof(); leisAop.proximo()) {
        const QString numero = leisAop.texto(QStringLiteral("LEI"));
        confereNumero(numero);
        gravaLinha(Registro().TF(2, "20").TF(2, ctx.codigoOrgao).ST(6, numero).DS(8, leisAop.data(QStringLiteral("DTLEI"))));
        for (int i : porLeiAop.linhas(numero))
            gravaLinha(Registro()
                           .TF(2, "21")
                           .ST(6, numero)
                           .TF(1, textoEm(artigosAop, i, aTipo))
                           .ST(6, textoEm(artigosAop, i, aArtigo))
                           .ST(512, textoEm(artigosAop, i, aTexto))
                           .VL(6, artigosAop.valorEm(i, aPerc).dinheiro()));
    }
    fechaArquivo();
}
