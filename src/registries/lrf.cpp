/*
 * Loads, checks and stores the three LRF registries, each kept whole as one document. carregaXML
 * first moves in a file left in the data folder when the module has a TDM. It then loads the
 * document into the in-memory table, or defines empty columns when there is none, and sets the
 * condition. salvar checks every row and hands the table to guarda, which stores it, or deletes
 * the document when no row is left, and then confirms the table's changes. Deleting a publication
 * waits for the next salvar, while deleting complementary data stores and reloads at once.
 */
#include "registries/lrf.h"

#include "data/documentos.h"
#include "data/tdm.h"

#include <QDateTime>

namespace {

// A field holding only spaces counts as empty, so it is refused like a blank one.
bool vazio(const QString &t) { return t.trimmed().isEmpty(); }

// The document of a registry: a file left in the data folder of an older installation moves in first.
void importa(TdmBase &m, TDM *tdm, const QString &nome) {
    // Nothing is imported when `tdm` is null. The path is the folder getCaminhoDB gives for "D"
    // followed by the document's name.
    if (tdm) documentos::importaArquivo(m.Conexao(), m.getCaminhoDB(QStringLiteral("D")) + nome);
}

// Stores the table, or removes the document when the table has no row.
void guarda(fb::Banco &banco, Tabela &t, const QString &nome) {
    // An empty table deletes the document instead of storing one without rows, so a registry left
    // with no rows has no document at all.
    if (t.quantidade() > 0) documentos::salva(banco, t, nome);
    else documentos::apaga(banco, nome);
    // Runs after either branch, also when the document was deleted.
    t.confirmaAlteracoes();
}

} // namespace

// The codes are one-character texts "1" to "6", matching the width of PeriodoReferencia and the
// range TdmPubLRF::salvar accepts.
const QList<QPair<QString, QString>> &periodosLRF() {
    static const QList<QPair<QString, QString>> p = {
        {QStringLiteral("1"), QStringLiteral("Primeiro Bimestre")},
        {QStringLiteral("2"), QStringLiteral("Segundo Bimestre / Primeiro Quadrimestre")},
        {QStringLiteral("3"), QStringLiteral("Terceiro Bimestre / Primeiro Semestre")},
        {QStringLiteral("4"), QStringLiteral("Quarto Bimestre / Segundo quadrimestre")},
        {QStringLiteral("5"), QStringLiteral("Quinto Bimestre")},
        {QStringLiteral("6"), QStringLiteral("Sexto Bimestre / Terceiro Quadrimestre / Segundo Semestre")},
    };
    return p;
}

// --- Publications ---------------------------------------------------------------------------------

TdmPubLRF::TdmPubLRF(TDM &tdm) : TdmBase(tdm), CdsPub(campos()) {}
TdmPubLRF::TdmPubLRF(fb::Banco &conexao) : TdmBase(conexao), CdsPub(campos()) {}

// Used both by the constructors and by carregaXML when no document exists, so an empty registry
// still has these four columns.
QList<DefinicaoCampo> TdmPubLRF::campos() {
    return {{QStringLiteral("DataPub"), TipoCampo::DataHora, 0, 0},
            {QStringLiteral("LocalPub"), TipoCampo::Texto, 1000, 0},
            {QStringLiteral("TipoRel"), TipoCampo::Inteiro, 0, 0},
            {QStringLiteral("PeriodoReferencia"), TipoCampo::Texto, 1, 0}};
}

void TdmPubLRF::carregaXML() {
    importa(*this, tdm_, NomeDocumento);
    // When no document can be loaded, the columns are defined again, so the screen gets an empty
    // table it can still append to.
    if (!documentos::carrega(Conexao(), NomeDocumento, CdsPub)) CdsPub.defineCampos(campos());
    CdsPub.primeiro();
    Condicao = tCondicao::tConsultando;
}

// The new row starts with the current date and time, the placeholder place and period "1". TipoRel
// is left unset.
void TdmPubLRF::incluir() {
    LimparMsgs();
    CdsPub.anexa();
    CdsPub.define(QStringLiteral("DataPub"), Valor(QDateTime::currentDateTime()));
    CdsPub.define(QStringLiteral("LocalPub"), Valor(LocalPadrao));
    CdsPub.define(QStringLiteral("PeriodoReferencia"), Valor("1"));
    Condicao = tCondicao::tIncluindo;
}

void TdmPubLRF::iniciaCdsTipo() {
    Cdstipo.defineCampos({{QStringLiteral("Codigo"), TipoCampo::Texto, 1, 0}, {QStringLiteral("Descr"), TipoCampo::Texto, 100, 0}});
    // Fills the F2 list from periodosLRF, so the codes shown are the same ones salvar accepts.
    for (const auto &p : periodosLRF()) Cdstipo.anexaCarregada({Valor(p.first), Valor(p.second)});
    Cdstipo.primeiro();
}

void TdmPubLRF::selecionaPeriodo(const QString &codigo) {
    // Does nothing without a current row.
    if (CdsPub.eof()) return;
    // Trimmed, so " 3" is stored as "3".
    CdsPub.define(QStringLiteral("PeriodoReferencia"), Valor(codigo.trimmed()));
    // Picking a period while only viewing puts the screen into editing. While inserting, the
    // condition stays tIncluindo.
    if (Condicao == tCondicao::tConsultando) Condicao = tCondicao::tAlterando;
}

bool TdmPubLRF::salvar() {
    LimparMsgs();
    // Posts the row being typed first, so the loop below also checks it.
    CdsPub.posta();
    // Every publication is checked, not only the one in sight: the file sends them all.
    const int atual = CdsPub.posicao();
    for (CdsPub.primeiro(); !CdsPub.eof(); CdsPub.proximo()) {
        const QString periodo = CdsPub.texto(QStringLiteral("PeriodoReferencia")).trimmed();
        QString erro;
        if (vazio(CdsPub.texto(QStringLiteral("LocalPub")))) erro = QStringLiteral("Informe o Local de Publicação!");
        else if (periodo.isEmpty()) erro = QStringLiteral("Informe o Período de Referência!");
        else if (periodo < u"1" || periodo > u"6")
            erro = QStringLiteral("Período de Referência inválido! Aperte \"F2\" para visualizar opções!");
        // On a refusal the loop stops on the refused row, so that row stays current, and nothing
        // is stored.
        if (!erro.isEmpty()) {
            MsgErro = erro;
            return false;
        }
    }
    CdsPub.vaiPara(atual);
    guarda(Conexao(), CdsPub, NomeDocumento);
    Condicao = tCondicao::tConsultando;
    MsgSucesso = QStringLiteral("Dados Salvos com Sucesso");
    return true;
}

void TdmPubLRF::cancelar() {
    LimparMsgs();
    carregaXML();
}

// Only removes the row from the table. The document is unchanged until salvar, and the editing
// condition lets the screen offer it.
void TdmPubLRF::excluir() {
    LimparMsgs();
    if (!CdsPub.eof()) CdsPub.apaga();
    Condicao = tCondicao::tAlterando;
}

// --- Complementary data ---------------------------------------------------------------------------

TdmDadosLRF::TdmDadosLRF(TDM &tdm) : TdmBase(tdm), cdsDados(campos()) {}
TdmDadosLRF::TdmDadosLRF(fb::Banco &conexao) : TdmBase(conexao), cdsDados(campos()) {}

// The keys are the column names of the sixteen money fields in campos. The labels are for the
// screen.
const QList<QPair<QString, QString>> &TdmDadosLRF::camposValor() {
    static const QList<QPair<QString, QString>> c = {
        {QStringLiteral("passReconhecidos"), QStringLiteral("Passivos Reconhecidos")},
        {QStringLiteral("transfObrig"), QStringLiteral("Transf. Obrig. União")},
        {QStringLiteral("receitaPrivatizacao"), QStringLiteral("Receita de Privatização")},
        {QStringLiteral("recurNaoAplic"), QStringLiteral("Recursos não Aplicados")},
        {QStringLiteral("concInterna"), QStringLiteral("Garantias Concedidas Internas")},
        {QStringLiteral("concExterna"), QStringLiteral("Garantias Concedidas Externas")},
        {QStringLiteral("contrInterna"), QStringLiteral("Contragarantias Recebidas Internas")},
        {QStringLiteral("contrExterna"), QStringLiteral("Contragarantias Recebidas Externas")},
        {QStringLiteral("dotAtuContr"), QStringLiteral("Incentivo a Contribuinte: Dotação Atualizada")},
        {QStringLiteral("empContr"), QStringLiteral("Incentivo a Contribuinte: Empenhado")},
        {QStringLiteral("liqContr"), QStringLiteral("Incentivo a Contribuinte: Liquidado")},
        {QStringLiteral("RPNPContr"), QStringLiteral("Incentivo a Contribuinte: RP Não Processados")},
        {QStringLiteral("dotAtuInst"), QStringLiteral("Incentivo por Instituição Financeira: Dotação Atualizada")},
        {QStringLiteral("empInst"), QStringLiteral("Incentivo por Instituição Financeira: Empenhado")},
        {QStringLiteral("liqInst"), QStringLiteral("Incentivo por Instituição Financeira: Liquidado")},
        {QStringLiteral("RPNPInst"), QStringLiteral("Incentivo por Instituição Financeira: RP Não Processados")},
    };
    return c;
}

// Column order: mesReferencia, the sixteen money fields (two decimals), the two memos, then
// metaCumprida.
QList<DefinicaoCampo> TdmDadosLRF::campos() {
    QList<DefinicaoCampo> c = {{QStringLiteral("mesReferencia"), TipoCampo::Texto, 2, 0}};
    for (const auto &v : camposValor()) c.append({v.first, TipoCampo::Decimal, 0, 2});
    c.append({QStringLiteral("medidasCorretivas"), TipoCampo::Memo, 0, 0});
    c.append({QStringLiteral("medidasAdotadas"), TipoCampo::Memo, 0, 0});
    c.append({QStringLiteral("metaCumprida"), TipoCampo::Inteiro, 0, 0});
    return c;
}

void TdmDadosLRF::carregaXML() {
    importa(*this, tdm_, NomeDocumento);
    if (!documentos::carrega(Conexao(), NomeDocumento, cdsDados)) cdsDados.defineCampos(campos());
    // Unlike publications, the last row becomes current.
    cdsDados.ultimo();
    Condicao = tCondicao::tConsultando;
}

void TdmDadosLRF::incluir() {
    LimparMsgs();
    cdsDados.anexa();
    // Each money field starts at a default Dinheiro value, so none is left null.
    for (const auto &v : camposValor()) cdsDados.define(v.first, Valor(Dinheiro()));
    Condicao = tCondicao::tIncluindo;
}

bool TdmDadosLRF::alterar() {
    LimparMsgs();
    if (cdsDados.eof()) {
        MsgErro = QStringLiteral("Não há nenhum registro selecionado!");
        return false;
    }
    Condicao = tCondicao::tAlterando;
    return true;
}

bool TdmDadosLRF::salvar(bool sim, bool nao) {
    LimparMsgs();
    // Also refused when a row is current but the screen is only viewing, that is, without a prior
    // incluir or alterar.
    if (cdsDados.eof() || (!Incluindo() && !Alterando())) {
        MsgErro = QStringLiteral("Não há nenhum registro selecionado!");
        return false;
    }
    // `sim` takes priority: sim=true, nao=true gives 1. Both false gives 0, which does not require
    // the measures.
    const int meta = sim ? 1 : nao ? 2 : 0;
    if (vazio(cdsDados.texto(QStringLiteral("mesReferencia")))) {
        MsgErro = QStringLiteral("Informe o mês de referência! (Para geração do Acompanhamento Mensal)");
        ComponenteFocus = FocoMes;
        return false;
    }
    // Only a target answered "não" (meta 2) makes medidasAdotadas required. medidasCorretivas is
    // never checked.
    if (meta == 2 && vazio(cdsDados.texto(QStringLiteral("medidasAdotadas")))) {
        MsgErro = QStringLiteral("Como a meta não foi cumprida, as medidas adotadas e a adotar devem ser informadas!");
        ComponenteFocus = FocoMedidas;
        return false;
    }
    // The answer is written before posta, so it goes into the stored row.
    cdsDados.define(QStringLiteral("metaCumprida"), Valor(meta));
    cdsDados.posta();
    guarda(Conexao(), cdsDados, NomeDocumento);
    Condicao = tCondicao::tConsultando;
    MsgSucesso = QStringLiteral("Dados Salvos com Sucesso");
    return true;
}

bool TdmDadosLRF::excluir() {
    LimparMsgs();
    if (cdsDados.eof()) {
        MsgErro = QStringLiteral("Não há nenhum registro selecionado!");
        return false;
    }
    // Stored at once, unlike the deletion of publications. carregaXML then goes to the last
    // remaining row and back to viewing.
    cdsDados.apaga();
    guarda(Conexao(), cdsDados, NomeDocumento);
    carregaXML();
    MsgSucesso = QStringLiteral("Registro excluído com Sucesso!");
    return true;
}

// --- Credit operations ----------------------------------------------------------------------------

TdmOperCred::TdmOperCred(TDM &tdm) : TdmBase(tdm), cdsDados(campos()) {}
TdmOperCred::TdmOperCred(fb::Banco &conexao) : TdmBase(conexao), cdsDados(campos()) {}

const QStringList &TdmOperCred::subQuestoes() {
    static const QStringList q = {QStringLiteral("captacaoAntec"), QStringLiteral("recebimentoAntec"), QStringLiteral("assuncaoDireta"),
                                  QStringLiteral("assuncaoObrig")};
    return q;
}

QList<DefinicaoCampo> TdmOperCred::campos() {
    QList<DefinicaoCampo> c = {{QStringLiteral("contOpCredito"), TipoCampo::Inteiro, 0, 0},
                               {QStringLiteral("descricao"), TipoCampo::Memo, 0, 0},
                               {QStringLiteral("opCredVedadas"), TipoCampo::Inteiro, 0, 0}};
    // Each sub-question becomes an integer column after the three main ones, in subQuestoes order.
    for (const QString &q : subQuestoes()) c.append({q, TipoCampo::Inteiro, 0, 0});
    return c;
}

void TdmOperCred::carregaXML() {
    LimparMsgs();
    importa(*this, tdm_, NomeDocumento);
    // A missing document and a document without rows both lead to one new row with every answer 2
    // ("Não"). That row is only stored on salvar.
    if (!documentos::carrega(Conexao(), NomeDocumento, cdsDados) || cdsDados.vazio()) {
        cdsDados.defineCampos(campos());
        cdsDados.anexa();
        cdsDados.define(QStringLiteral("contOpCredito"), Valor(2));
        cdsDados.define(QStringLiteral("opCredVedadas"), Valor(2));
        for (const QString &q : subQuestoes()) cdsDados.define(q, Valor(2));
    }
    cdsDados.primeiro();
    // The condition is tAlterando right after loading, so the single row can be edited without an
    // alterar step.
    Condicao = tCondicao::tAlterando;
}

void TdmOperCred::responde(const QString &campo, bool s) {
    // Does nothing without a current row. Yes is stored as 1, no as 2.
    if (!cdsDados.eof()) cdsDados.define(campo, Valor(s ? 1 : 2));
}

bool TdmOperCred::sim(const QString &campo) const {
    // A null field or any value other than 1, including 0, reads as no.
    return !cdsDados.eof() && !cdsDados.nulo(campo) && cdsDados.inteiro(campo) == 1;
}

bool TdmOperCred::salvar() {
    LimparMsgs();
    // Without a row it returns false with no message.
    if (cdsDados.eof()) return false;
    if (sim(QStringLiteral("contOpCredito")) && vazio(cdsDados.texto(QStringLiteral("descricao")))) {
        MsgErro = QStringLiteral("Informe a descrição da ocorrência!");
        ComponenteFocus = FocoDescricao;
        return false;
    }
    cdsDados.posta();
    guarda(Conexao(), cdsDados, NomeDocumento);
    // The table returns to its first row, and only row.
    cdsDados.primeiro();
    MsgSucesso = QStringLiteral("Dados Salvos com Sucesso!");
    return true;
}
