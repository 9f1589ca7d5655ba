// CONSID: the operator's considerations about the files of a remittance, one record 10 each, as the
// considerations registry keeps them in the document "TCEMG_CONSID.XML" of the year's database. Every
// kind of remittance but the accounting statements has its own CONSID:
//
//   planning             the remittance year's rows of module IP:        file, year, text
//   program inclusion    the remittance year's rows of module AIP:       file, text
//   monthly follow-up    the remittance month's rows of module AM:       file, year, month, text
//   trial balance        the remittance month's rows of module BALANCETE: file, year, month, text
//
// Without a document, or without a row for the remittance, the file holds the record "99". The text loses
// its line breaks (a break would split the record; the registry's memo stores them) and is cut to the
// court's 3000 characters by the field.

#include "data/documentos.h"
#include "engine/gerador.h"

namespace {

// A text literal of the in-memory filter, inner quotes doubled.
QString aspas(const QString &texto) {
    QString t = texto;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

struct LeiauteConsid {
    const char *modulo;
    bool porMes;       // restricted to the remittance month, and the record carries the month referred to
    bool comAno;       // the record carries the year referred to
};

} // namespace

void TdmGera2017::geraCONSID() {
    LeiauteConsid leiaute{};
    switch (ctx.tipo) {
    case listas::TipoGeracao::InstrumentosPlanejamento: leiaute = {"IP", false, true}; break;
    case listas::TipoGeracao::InclusaoProgramas: leiaute = {"AIP", false, false}; break;
    case listas::TipoGeracao::AcompanhamentoMensal: leiaute = {"AM", true, true}; break;
    case listas::TipoGeracao::BalanceteContabil: leiaute = {"BALANCETE", true, true}; break;
    case listas::TipoGeracao::DemonstracoesContabeis: return; // the statements carry no considerations
    }

    if (!abreArquivo()) return;

    CdsAux.fecha();
    CdsAux.filtrado(false);
    CdsAux.defineFiltro(QString());
    if (documentos::carrega(conexao(), documentos::Consideracoes, CdsAux)) {
        QString filtro = QStringLiteral(" ANO_REMESSA = ") + aspas(ctx.textoAno());
        if (leiaute.porMes) filtro += QStringLiteral(" AND MES_REMESSA = ") + aspas(ctx.textoMes());
        filtro += QStringLiteral(" AND MODULO = ") + aspas(QString::fromLatin1(leiaute.modulo));
        CdsAux.defineFiltro(filtro);
        CdsAux.filtrado(true);
        tela().avancaBarra(Barra::Registros, 0, false, CdsAux.quantidade());

        for (; !CdsAux.eof(); proximoRegistro()) {
            Registro r;
            r.TF(2, "10").ST(20, CdsAux.texto(QStringLiteral("ARQUIVO")));
            if (leiaute.comAno) r.IN(4, CdsAux.texto(QStringLiteral("ANO_CONSID")));
            if (leiaute.porMes) r.ST(2, CdsAux.texto(QStringLiteral("MES_CONSID")));
            r.ST(3000, removeQuebras(CdsAux.texto(QStringLiteral("CONSIDERACOES"))));
            gravaLinha(r);
        }
        CdsAux.filtrado(false);
    }
    fechaArquivo();
}
