// The fiscal block that closes the monthly remittance:
//
// DDC    the consolidated debt: laws that authorise long-term debt entered (or changed, as an existing
//        law) in the month (10), debt contracts signed in the month (20), and for the pension fund the
//        balance of its consolidated debt (40). Record 30 (debts taken over) is not kept by the suite.
// PARPPS the actuarial projection of the pension fund: not kept by the suite, always the record "99".
// DCLRF  the complementary LRF data that no accounting table holds, from the three documents of the LRF
//        registries: the city hall's monthly figures (10) and, in December, its answers on credit
//        operations (20); for the city hall and the chamber the publications of the fiscal reports in
//        the year (30, or one record 30 saying that there was none). Other entities send "99".

#include "data/documentos.h"
#include "data/documentos_lrf.h"
#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

using namespace despesa;

namespace {

// The filter literal of a text, inner quotes doubled.
QString aspas(const QString &texto) {
    QString t = texto;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// The first row of a document's table under a filter, as the current row; false when there is none.
bool primeiraLinha(fb::Banco &banco, const QString &documento, Tabela &t, const QString &filtro = {}) {
    t.fecha();
    t.filtrado(false);
    t.defineFiltro(QString());
    if (!documentos::carrega(banco, documento, t)) return false;
    if (!filtro.isEmpty()) {
        t.defineFiltro(filtro);
        t.filtrado(true);
    }
    t.primeiro();
    return !t.eof();
}

// A text of the current row when the document has the field; empty otherwise.
QString texto(const Tabela &t, const char *campo) {
    const QString nome = QString::fromLatin1(campo);
    return t.temCampo(nome) ? t.texto(nome).trimmed() : QString();
}

Dinheiro dinheiro(const Tabela &t, const char *campo) {
    const QString nome = QString::fromLatin1(campo);
    if (!t.temCampo(nome) || t.nulo(nome)) return Dinheiro();
    return t.dinheiro(nome).arredondado(2);
}

// A whole-number answer as text ("1", "2"; "0" stays "0"); empty when absent.
QString resposta(const Tabela &t, const char *campo) {
    const QString v = texto(t, campo);
    if (v.isEmpty()) return v;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? QString::number(n) : v;
}

} // namespace

void TdmGera2017::geraDDC() {
    if (!abreArquivo()) return;

    const Valor inicio = inicioDoMes(*this), fim = fimDoMes(*this), entidade(ctx.entidade);

    // 1. Debt laws entered in the month, or changed in it as existing laws.
    abreConsulta(QStringLiteral("select distinct aut.LEI, aut.DTLEI, aut.DTPUB"
                                " from AUTORCAM aut"
                                " inner join CADDIVIDA_FUNDADA cdf on cdf.LEI = aut.LEI"
                                " where aut.TIPOLEI = 'DIV' and cdf.EMPRESA = ?"
                                " and ((aut.DT_INSERIR between ? and ?)"
                                "  or (aut.DT_ALTERAR between ? and ? and aut.ALT_LEI_EXISTENTE = 'S'))"
                                " order by aut.LEI"),
                 CdsAux, {entidade, inicio, fim, inicio, fim});
    for (; !CdsAux.eof(); proximoRegistro())
        gravaLinha(Registro()
                       .TF(2, "10")
                       .ST(2, ctx.codigoOrgao)
                       .ST(6, CdsAux.texto(QStringLiteral("LEI")).trimmed())
                       .DS(8, CdsAux.data(QStringLiteral("DTLEI")))
                       .DS(8, CdsAux.data(QStringLiteral("DTPUB"))));

    // 2. Debt contracts signed in the month; a court-ordered debt is known by its case number.
    Tabela t;
    abreConsulta(QStringLiteral("select cdf.CODIGO, cdf.NUMDOC, cdf.BALCO_TIPO, cdf.NRO_PROC_JUD, c.DTASSI, cdf.LEI, aut.DTLEI,"
                                " c.OBJETO_COMPLETO, cdf.DESCR"
                                " from CADDIVIDA_FUNDADA cdf"
                                " inner join CONTRATOS c on c.CODIGO = cdf.NUMDOC"
                                " left join AUTORCAM aut on aut.LEI = cdf.LEI"
                                " where cdf.EMPRESA = ? and cdf.NUMDOC is not null and cdf.NUMDOC <> ''"
                                " and c.DTASSI between ? and ?"
                                " order by c.DTASSI, cdf.CODIGO"),
                 t, {entidade, inicio, fim});
    for (; !t.eof(); t.proximo()) {
        const bool judicial = !t.nulo(QStringLiteral("BALCO_TIPO")) && t.inteiro(QStringLiteral("BALCO_TIPO")) == 5;
        const QString lei = t.texto(QStringLiteral("LEI")).trimmed();
        const bool comLei = !lei.isEmpty();
        gravaLinha(Registro()
                       .TF(2, "20")
                       .ST(2, ctx.codigoOrgao)
                       .ST(30, judicial ? t.texto(QStringLiteral("NRO_PROC_JUD")) : t.texto(QStringLiteral("NUMDOC")))
                       .DS(8, t.data(QStringLiteral("DTASSI")))
                       .IN(1, comLei ? "1" : "2")
                       .ST(6, comLei ? lei : QString())
                       .DS(8, comLei ? t.data(QStringLiteral("DTLEI")) : QDate())
                       .ST(1000, textoLivre(t.texto(QStringLiteral("OBJETO_COMPLETO")), 1000))
                       .ST(500, textoLivre(t.texto(QStringLiteral("DESCR")), 500)));
    }

    // 3. Debts taken over: the suite keeps none, so this selection is always empty.
    abreConsulta(QStringLiteral(" select * from TabEmpresa Where Empresa = '0' "), t);
    for (; !t.eof(); t.proximo()) {
        Registro r;
        r.TF(2, "30").ST(2, ctx.codigoOrgao).ST(30, QString()).DS(8, QDate()).ST(2, QString()).IN(1, QString()).IN(1, QString());
        r.ST(14, QString()).ST(500, QString());
        for (int i = 0; i < 7; ++i) r.VL(14, Dinheiro());
        gravaLinha(r);
    }

    // 4. The pension fund: the balance of the consolidated debt of every pension-fund entity, on the
    // accounts the fiscal-management annex adds up, before the month and at its end.
    abreConsulta(QStringLiteral("select TIPO, NOME from TABEMPRESA where EMPRESA = ?"), t, {entidade});
    if (!t.eof() && codigoTipoOrgao(t.valor(QStringLiteral("TIPO"))) == u"05") {
        const QDate fimAno(ctx.ano, 12, 31);
        const Valor ate = ctx.fim.isValid() ? Valor(ctx.fim) : Valor(fimAno);
        const Valor antes = ctx.inicio.isValid() ? Valor(ctx.inicio) : Valor(fimAno.addDays(1));
        abreConsulta(QStringLiteral("select"
                                    " sum(case when c.DATAE < ? then c.CREDI - c.DEBIT else 0 end) as ANTERIOR,"
                                    " sum(case when c.DATAE <= ? then c.CREDI - c.DEBIT else 0 end) as ATUAL"
                                    " from CONDIA_TCE c"
                                    " where c.UG in (select e.EMPRESA from TABEMPRESA e where e.TIPO = 8)"
                                    " and c.BALCO in (select s.BALCO from STN_SQL s where s.ANEXO = 'RGF02_PR' and s.ITEM = 2"
                                    "  and s.EXERCICIO = ? and s.TIPO in ('U', 'S'))"),
                     t, {antes, ate, Valor(ctx.ano)});
        const Dinheiro anterior = t.eof() || t.nulo(QStringLiteral("ANTERIOR")) ? Dinheiro() : t.dinheiro(QStringLiteral("ANTERIOR"));
        const Dinheiro atual = t.eof() || t.nulo(QStringLiteral("ATUAL")) ? Dinheiro() : t.dinheiro(QStringLiteral("ATUAL"));
        const bool positivo = atual > Dinheiro();
        gravaLinha(Registro()
                       .TF(2, "40")
                       .ST(2, ctx.codigoOrgao)
                       .IN(1, positivo ? "1" : "2")
                       .VL(14, anterior)
                       .VL(14, positivo ? atual : Dinheiro()));
    }
    fechaArquivo();
}

void TdmGera2017::geraPARPPS() {
    if (!abreArquivo()) return;
    // The suite keeps no actuarial projection: the selection is always empty and the file is "99".
    abreConsulta(QStringLiteral(" select * from TabEmpresa Where Empresa = '0' "), CdsAux);
    fechaArquivo();
}

void TdmGera2017::geraDCLRF() {
    if (!abreArquivo()) return;

    const QString orgao = ctx.codigoOrgao;
    if (orgao != u"02" && orgao != u"01") {
        fechaArquivo();
        return;
    }
    Tabela t;

    if (orgao == u"02") {
        // 1. The month's figures; starting values when the document or the month's row is missing.
        static const char *const valores1[] = {"passReconhecidos", "transfObrig", "concInterna", "concExterna", "contrInterna", "contrExterna"};
        static const char *const valores2[] = {"receitaPrivatizacao", "dotAtuContr", "empContr", "dotAtuInst", "empInst",
                                               "liqContr", "liqInst", "RPNPContr", "RPNPInst"};
        const bool achou = primeiraLinha(conexao(), documentos::DadosLRF, t, QStringLiteral("mesReferencia = ") + aspas(ctx.textoMes()));
        QString medidasCorretivas = QStringLiteral(" "), metaCumprida, medidasAdotadas = QStringLiteral(" ");
        Dinheiro recursos;
        if (achou) {
            if (!texto(t, "medidasCorretivas").isEmpty()) medidasCorretivas = texto(t, "medidasCorretivas");
            // Resources not applied are reported in January; the target is answered every two months.
            if (ctx.mes == 1) recursos = dinheiro(t, "recurNaoAplic");
            if (ctx.mes % 2 == 0 && ctx.mes <= 12) metaCumprida = resposta(t, "metaCumprida");
            if (metaCumprida == u"2" && !texto(t, "medidasAdotadas").isEmpty()) medidasAdotadas = texto(t, "medidasAdotadas");
        }
        Registro r;
        r.TF(2, "10").ST(2, orgao);
        for (const char *c : valores1) r.VL(14, achou ? dinheiro(t, c) : Dinheiro());
        r.ST(4000, removeQuebras(medidasCorretivas));
        for (const char *c : valores2) r.VL(14, achou ? dinheiro(t, c) : Dinheiro());
        r.VL(14, recursos).IN(1, metaCumprida).ST(4000, removeQuebras(medidasAdotadas));
        gravaLinha(r);

        // 2. December: the answers on credit operations.
        if (ctx.mes == 12) {
            QString contOpCredito = QStringLiteral("2"), descricao = QStringLiteral(" "), opCredVedadas = QStringLiteral("2");
            QString flags[4] = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
            if (primeiraLinha(conexao(), documentos::OperacoesCreditoLRF, t)) {
                contOpCredito = resposta(t, "contOpCredito");
                if (contOpCredito == u"1" && !texto(t, "descricao").isEmpty()) descricao = texto(t, "descricao");
                opCredVedadas = resposta(t, "opCredVedadas");
                if (opCredVedadas == u"1") {
                    static const char *const campos[] = {"captacaoAntec", "recebimentoAntec", "assuncaoDireta", "assuncaoObrig"};
                    for (int i = 0; i < 4; ++i) flags[i] = resposta(t, campos[i]);
                }
            }
            gravaLinha(Registro()
                           .TF(2, "20")
                           .IN(1, contOpCredito)
                           .ST(1000, removeQuebras(descricao))
                           .IN(1, opCredVedadas)
                           .ST(1, flags[0])
                           .ST(1, flags[1])
                           .ST(1, flags[2])
                           .ST(1, flags[3]));
        }
    }

    // 3. Publications of the fiscal reports in the year.
    int publicacoes = 0;
    if (primeiraLinha(conexao(), documentos::PublicacoesLRF, t)) {
        for (; !t.eof(); t.proximo()) {
            const QDate data = t.temCampo(QStringLiteral("DataPub")) ? t.valor(QStringLiteral("DataPub")).data() : QDate();
            if (!data.isValid() || data.year() != ctx.ano) continue;
            gravaLinha(Registro()
                           .TF(2, "30")
                           .IN(1, "1")
                           .DS(8, data)
                           .ST(1000, removeQuebras(texto(t, "LocalPub")))
                           .ST(1, texto(t, "PeriodoReferencia")));
            ++publicacoes;
        }
    }
    if (publicacoes == 0) gravaLinha(Registro().TF(2, "30").IN(1, "2").DS(8, QDate()).ST(1000, QString()).ST(1, QString()));
    fechaArquivo();
}
