/*
 * Gives the FUNDEB deductions their court code. `iniciaForm` reloads `CdsDed` from RECORC_DEDUCOES
 * joined to RECTAB for the revenue name and keeps the current row by its CODRE/CODRE_REF pair.
 * `insereReceitas` fills `CdsRec` from one of two built-in code tables, chosen by the working year
 * read from CADCLI. `gravaCodTCE` and `salvar` both end in `aplica`. It writes the pending rows in
 * one transaction; on a refusal it undoes them in the table and throws instead of returning false.
 */
#include "registries/deducao_receita.h"

#include <stdexcept>

namespace {

// Only the code and the amount are written; NOMRE is not a column of the table.
const DestinoAlteracoes DestinoDeducoes{QStringLiteral("RECORC_DEDUCOES"), {QStringLiteral("CODRE"), QStringLiteral("CODRE_REF")}};

// The left join keeps a deduction whose revenue has no RECTAB row; its NOMRE is then null.
const QString SqlDeducoes = QStringLiteral(
    "select a.codre, a.codre_ref, b.nomre, a.valor, a.cod_tce from recorc_deducoes a"
    " left join rectab b on b.codre = a.codre order by a.codre_ref, a.codre");

// Raw UTF-16 pointers let the tables be constexpr; they become QString only when loaded into the
// list.
struct CodigoFundeb {
    const char16_t *codre, *nomre, *tipo;
};

constexpr CodigoFundeb CodigosDesde2018[] = {
    {u"95.1.1.1.2.01.1.1", u"Imposto sobre a Propriedade Territorial Rural - Municípios Conveniados - Principal", u"A"},
    {u"95.1.7.1.8.01.2.1", u"Cota-Parte do Fundo de Participação dos Municípios - Cota Mensal - Principal", u"A"},
    {u"95.1.7.1.8.01.5.1", u"Cota-Parte do Imposto Sobre a Propriedade Territorial Rural - Principal", u"A"},
    {u"95.1.7.1.8.06.1.1", u"Transferência Financeira do ICMS – Desoneração – L.C. Nº 87/96 - Principal", u"A"},
    {u"95.1.7.2.8.01.1.1", u"Cota-Parte do ICMS - Principal", u"A"},
    {u"95.1.7.2.8.01.2.1", u"Cota-Parte do IPVA - Principal", u"A"},
    {u"95.1.7.2.8.01.3.1", u"Cota-Parte do IPI - Municípios - Principal", u"A"},
};

constexpr CodigoFundeb CodigosAte2017[] = {
    {u"95.1112.01.01", u"Dedução de Receita para Formação do FUNDEB – ITR – Municípios Conveniados", u"A"},
    {u"95.1721.01.00", u"Dedução das Receitas de Transferências da União", u"S"},
    {u"95.1721.01.02", u"Dedução de Receita para Formação do FUNDEB - FPM", u"A"},
    {u"95.1721.01.05", u"Dedução de Receita para Formação do FUNDEB - ITR", u"A"},
    {u"95.1721.36.00", u"Dedução de Receita para Formação do FUNDEB - ICMS Desoneração – LC N° 87/96", u"A"},
    {u"95.1722.01.00", u"Dedução das Receitas de Transferência dos Estados", u"S"},
    {u"95.1722.01.01", u"Dedução de Receita para Formação do FUNDEB - ICMS", u"A"},
    {u"95.1722.01.02", u"Dedução de Receita para Formação do FUNDEB - IPVA", u"A"},
    {u"95.1722.01.04", u"Dedução de Receita para Formação do FUNDEB - IPI sobre Exportação", u"A"},
};

} // namespace

TdmDeducaoReceita::TdmDeducaoReceita(TDM &tdm) : TdmBase(tdm) {}

TdmDeducaoReceita::TdmDeducaoReceita(fb::Banco &conexao) : TdmBase(conexao) {}

void TdmDeducaoReceita::iniciaForm() {
    LimparMsgs();
    QString codre, codreRef;
    // The pair is read before the reload because `substituiPor` replaces every row.
    const bool haviaAtual = CdsDed.aberta() && !CdsDed.eof();
    if (haviaAtual) {
        codre = CdsDed.texto(QStringLiteral("CODRE"));
        codreRef = CdsDed.texto(QStringLiteral("CODRE_REF"));
    }
    Tabela deducoes;
    abreConsulta(deducoes, SqlDeducoes);
    CdsDed.substituiPor(std::move(deducoes));
    if (haviaAtual) {
        const int c = CdsDed.campo(QStringLiteral("CODRE")), r = CdsDed.campo(QStringLiteral("CODRE_REF"));
        // Linear search on both keys; when the pair no longer exists no move is made.
        for (int i = 0; i < CdsDed.quantidade(); ++i)
            if (CdsDed.valorEm(i, c).texto() == codre && CdsDed.valorEm(i, r).texto() == codreRef) {
                CdsDed.vaiPara(i);
                break;
            }
    }
    Condicao = tCondicao::tConsultando;
}

void TdmDeducaoReceita::insereReceitas() {
    Tabela lista({{QStringLiteral("CODRE"), TipoCampo::Texto, 20},
                  {QStringLiteral("NOMRE"), TipoCampo::Texto, 120},
                  {QStringLiteral("TIPO"), TipoCampo::Texto, 1}});
    Tabela cliente;
    abreConsulta(cliente, QStringLiteral("select first 1 mexer from cadcli"));
    // No CADCLI row, or a MEXER that does not parse, gives 0 and so the table up to 2017; "2018"
    // gives 2018 and the table from 2018 on.
    const int ano = cliente.vazio() ? 0 : cliente.texto(QStringLiteral("MEXER")).trimmed().toInt();
    // A generic lambda so one body serves both arrays despite their different lengths.
    const auto preenche = [&lista](const auto &codigos) {
        for (const CodigoFundeb &c : codigos)
            lista.anexaCarregada({Valor(QString::fromUtf16(c.codre)), Valor(QString::fromUtf16(c.nomre)), Valor(QString::fromUtf16(c.tipo))});
    };
    if (ano > 2017) preenche(CodigosDesde2018);
    else preenche(CodigosAte2017);
    lista.abre();
    CdsRec.substituiPor(std::move(lista));
    // The 'S' headings stay in the table; only the filter hides them from the list.
    CdsRec.defineFiltro(QStringLiteral("TIPO = 'A'"));
    CdsRec.filtrado(true);
    CdsRec.primeiro();
}

bool TdmDeducaoReceita::gravaCodTCE(const QString &codigo) {
    LimparMsgs();
    // Closed table or position past the last row: no deduction to write.
    if (!CdsDed.aberta() || CdsDed.eof()) {
        MsgErro = QStringLiteral("Não há nenhuma dedução selecionada!");
        return false;
    }
    Condicao = tCondicao::tAlterando;
    CdsDed.define(QStringLiteral("COD_TCE"), Valor(codigo));
    CdsDed.posta();
    // From here the result is true or an exception, never false.
    return aplica();
}

bool TdmDeducaoReceita::salvar() {
    LimparMsgs();
    // Nothing pending: no transaction is opened and the call succeeds.
    if (!CdsDed.temAlteracoes()) return true;
    return aplica();
}

bool TdmDeducaoReceita::aplica() {
    Erros = 0;
    const QString detalhe = aplicaNumaTransacao({{&CdsDed, DestinoDeducoes}});
    // The state goes back to browsing before the check, so a failed write also leaves it browsing.
    Condicao = tCondicao::tConsultando;
    if (Erros > 0) {
        // Undone before throwing so the table again shows what the database holds.
        CdsDed.desfazAlteracoes();
        throw std::runtime_error(("Erro ao gravar a dedução da receita: " + detalhe).toStdString());
    }
    CdsDed.confirmaAlteracoes();
    return true;
}
