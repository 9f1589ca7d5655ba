/*
 * Keeps the considerations registry, a table of considerations with the months and years of
 * sending and reference, module and file, stored in the database as the document named
 * NomeDocumento. carregaXML loads that document into cdsConsid and must run before editing;
 * incluir or alterar then put the screen into a mode that salvar requires. salvar and excluir
 * write the whole table back as one document, and cancelar or a deletion reload it, so cdsConsid
 * always reflects what was read last. The static lists give the screen its modules, their files
 * and the months.
 */
#include "registries/consid.h"

#include "data/documentos.h"
#include "data/tdm.h"

#include <optional>

namespace {

const QString NenhumRegistro = QStringLiteral("Não há nenhum registro selecionado!");

// Text of blanks only counts as empty, so "  " fails every required-field check.
bool vazio(const QString &texto) { return texto.trimmed().isEmpty(); }

// A year typed on the screen; nothing when it is empty or not a number.
std::optional<int> ano(const QString &texto) {
    bool ok = false;
    // " 2017 " gives 2017; "", "20a" or a blank field fail toInt and give no year.
    const int a = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(a) : std::nullopt;
}

// Line breaks as the suite's memo keeps them: CR LF.
QString quebrasWindows(QString texto) {
    // CR LF is first collapsed to LF so the last step does not turn it into CR CR LF; then a lone
    // CR becomes LF, and every LF becomes CR LF: "a\rb\nc" ends as "a\r\nb\r\nc".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    texto.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return texto;
}

// A blank field is stored as null rather than as spaces.
Valor textoOuNulo(const QString &texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? Valor() : Valor(t);
}

} // namespace

TdmConsid::TdmConsid(TDM &tdm) : TdmBase(tdm), cdsConsid(camposConsid()) {}
TdmConsid::TdmConsid(fb::Banco &conexao) : TdmBase(conexao), cdsConsid(camposConsid()) {}

QList<DefinicaoCampo> TdmConsid::camposConsid() {
    return {
        {QStringLiteral("MES_REMESSA"), TipoCampo::Texto, 2, 0},
        {QStringLiteral("ANO_REMESSA"), TipoCampo::Inteiro, 0, 0},
        {QStringLiteral("MES_CONSID"), TipoCampo::Texto, 2, 0},
        {QStringLiteral("ANO_CONSID"), TipoCampo::Inteiro, 0, 0},
        {QStringLiteral("MODULO"), TipoCampo::Texto, 10, 0},
        {QStringLiteral("ARQUIVO"), TipoCampo::Texto, 20, 0},
        {QStringLiteral("CONSIDERACOES"), TipoCampo::Memo, 0, 0},
    };
}

// Gives an empty Consideracao when there is no current record; a column missing from the loaded
// document reads as an empty string instead of failing.
TdmConsid::Consideracao TdmConsid::atual() const {
    if (cdsConsid.eof()) return {};
    const auto texto = [this](const char *campo) {
        const QString nome = QString::fromLatin1(campo);
        return cdsConsid.temCampo(nome) ? cdsConsid.texto(nome) : QString();
    };
    return {texto("MES_REMESSA"), texto("ANO_REMESSA"), texto("MES_CONSID"), texto("ANO_CONSID"),
            texto("MODULO"),      texto("ARQUIVO"),     texto("CONSIDERACOES")};
}

QString TdmConsid::caminhoDocumento() const {
    // Without the TDM only the bare document name is used; otherwise it is prefixed with the
    // folder getCaminhoDB returns for "D".
    if (!tdm_) return NomeDocumento;
    return getCaminhoDB(QStringLiteral("D")) + NomeDocumento;
}

void TdmConsid::carregaXML() {
    // An older installation kept the registry as a file in the data folder: it moves into the database.
    if (tdm_) documentos::importaArquivo(Conexao(), caminhoDocumento());
    // A document that cannot be loaded leaves an empty table with the registry's columns, so the
    // screen and salvar still find every field.
    if (!documentos::carrega(Conexao(), NomeDocumento, cdsConsid)) cdsConsid.defineCampos(camposConsid());
    // Stands on the last record, which is the current one shown and edited.
    cdsConsid.ultimo();
    Condicao = tCondicao::tConsultando;
}

void TdmConsid::incluir() {
    LimparMsgs();
    // The appended row becomes the current record, which is what lets salvar pass its eof check.
    cdsConsid.anexa();
    Condicao = tCondicao::tIncluindo;
}

bool TdmConsid::alterar() {
    LimparMsgs();
    if (cdsConsid.eof()) {
        MsgErro = NenhumRegistro;
        return false;
    }
    Condicao = tCondicao::tAlterando;
    return true;
}

bool TdmConsid::recusa(const QString &mensagem, const QString &foco) {
    MsgErro = mensagem;
    ComponenteFocus = foco;
    return false;
}

bool TdmConsid::salvar(const Consideracao &v) {
    LimparMsgs();
    // Only an open inclusion or alteration with a current record may be saved.
    if ((!Incluindo() && !Alterando()) || cdsConsid.eof()) {
        MsgErro = NenhumRegistro;
        return false;
    }

    const std::optional<int> anoRemessa = ano(v.anoRemessa);
    const std::optional<int> anoConsid = ano(v.anoConsid);
    const QString modulo = v.modulo.trimmed();

    // The checks run in this order, so the first failing field is the one that gets focus.
    if (vazio(v.mesRemessa))
        return recusa(QStringLiteral("Informe o MÊS em que será gerado e enviado o arquivo \"CONSID - Considerações\"!"), FocoMesRemessa);
    if (!anoRemessa)
        return recusa(QStringLiteral("Informe o ANO em que será gerado e enviado o arquivo \"CONSID - Considerações\"!"), FocoAnoRemessa);
    if (modulo.isEmpty()) return recusa(QStringLiteral("Informe o MÓDULO!"), FocoModulo);
    if (vazio(v.arquivo)) return recusa(QStringLiteral("Informe o ARQUIVO!"), FocoArquivo);
    if (vazio(v.consideracoes)) return recusa(QStringLiteral("Informe as CONSIDERAÇÕES!"), FocoConsideracoes);
    // Planning and program-inclusion considerations refer to the year (or to nothing), not to a month.
    if (vazio(v.mesConsid) && QStringLiteral("AM, BALANCETE").contains(modulo))
        return recusa(QStringLiteral("Informe o MÊS a que se referem as considerações informadas!"), FocoMesConsid);
    if (!anoConsid && QStringLiteral("AM, IP, BALANCETE").contains(modulo))
        return recusa(QStringLiteral("Informe o ANO a que se referem as considerações informadas!"), FocoAnoConsid);
    if (anoConsid && *anoConsid > *anoRemessa)
        return recusa(QStringLiteral("O ANO a que se referem as considerações não pode ser maior que o ANO em que o arquivo "
                                     "CONSID será enviado!"),
                      FocoAnoConsid);
    // Months compare as numbers, so in the same year "03" against a sending month "02" is refused;
    // a blank reference month skips this check.
    if (anoConsid && *anoConsid == *anoRemessa && !vazio(v.mesConsid) && v.mesConsid.trimmed().toInt() > v.mesRemessa.trimmed().toInt())
        return recusa(QStringLiteral("O MÊS a que se referem as considerações não pode ser maior que o MÊS em que o arquivo "
                                     "CONSID será enviado!"),
                      FocoMesConsid);

    // Every field is written trimmed except the considerations text, which keeps its spacing and
    // only has its line breaks normalised.
    cdsConsid.define(QStringLiteral("MES_REMESSA"), Valor(v.mesRemessa.trimmed()));
    cdsConsid.define(QStringLiteral("ANO_REMESSA"), Valor(*anoRemessa));
    cdsConsid.define(QStringLiteral("MES_CONSID"), textoOuNulo(v.mesConsid));
    cdsConsid.define(QStringLiteral("ANO_CONSID"), anoConsid ? Valor(*anoConsid) : Valor());
    cdsConsid.define(QStringLiteral("MODULO"), Valor(modulo));
    cdsConsid.define(QStringLiteral("ARQUIVO"), Valor(v.arquivo.trimmed()));
    cdsConsid.define(QStringLiteral("CONSIDERACOES"), Valor(quebrasWindows(v.consideracoes)));
    cdsConsid.posta();

    // The whole table, not just the edited row, is written as the document; the changes are then
    // confirmed and the mode returns to consulting.
    documentos::salva(Conexao(), cdsConsid, NomeDocumento);
    cdsConsid.confirmaAlteracoes();
    Condicao = tCondicao::tConsultando;
    MsgSucesso = QStringLiteral("Dados Salvos com Sucesso");
    return true;
}

void TdmConsid::cancelar() {
    LimparMsgs();
    // Discards any unsaved row or edit by reloading what is stored.
    carregaXML();
}

bool TdmConsid::podeExcluir() {
    LimparMsgs();
    if (cdsConsid.eof()) {
        MsgErro = NenhumRegistro;
        return false;
    }
    MsgPergunta = QStringLiteral("Deseja realmente excluir esse registro?");
    return true;
}

bool TdmConsid::excluir() {
    LimparMsgs();
    if (cdsConsid.eof()) {
        MsgErro = NenhumRegistro;
        return false;
    }
    // The record is removed from the table before either path writes, so the count tells whether
    // any record remains.
    cdsConsid.apaga();
    // An empty table is never stored: the last consideration goes with the document itself.
    const bool ok = cdsConsid.quantidade() > 0 ? documentos::salva(Conexao(), cdsConsid, NomeDocumento)
                                                : documentos::apaga(Conexao(), NomeDocumento);
    // Reloads whether or not the write succeeded, so the table shows what is stored.
    carregaXML();
    if (!ok) {
        MsgErro = QStringLiteral("Não foi possível excluir o registro da base de dados!");
        return false;
    }
    MsgSucesso = QStringLiteral("Registro excluído com Sucesso!");
    return true;
}

const QStringList &TdmConsid::modulos() {
    // The order matters: nomeModulo takes the name at the same index.
    static const QStringList lista = {QStringLiteral("IP"), QStringLiteral("AIP"), QStringLiteral("AM"), QStringLiteral("BALANCETE")};
    return lista;
}

QString TdmConsid::nomeModulo(const QString &modulo) {
    static const QStringList nomes = {QStringLiteral("INSTRUMENTOS DE PLANEJAMENTO"), QStringLiteral("INCLUSÃO DE PROGRAMAS"),
                                      QStringLiteral("ACOMPANHAMENTO MENSAL"), QStringLiteral("BALANCETE CONTÁBIL")};
    // "AIP" is at index 1 and gives "INCLUSÃO DE PROGRAMAS"; an unknown module gives an empty
    // name.
    const qsizetype i = modulos().indexOf(modulo.trimmed());
    return i < 0 ? QString() : nomes[i];
}

QStringList TdmConsid::arquivosDoModulo(const QString &modulo) {
    const QString m = modulo.trimmed();
    // Each module's list ends with CONSID; an unknown module gives an empty list.
    if (m == u"IP")
        return QStringLiteral("IDE ORGAO LPP LOA LDO UOC PRO AMP DSP REC MTFIS RFIS MTBIARREC CONSID").split(u' ');
    if (m == u"AIP") return QStringLiteral("IDE INCPRO INCAMP IUOC CONSID").split(u' ');
    if (m == u"AM")
        return QStringLiteral("IDE PESSOA ORGAO CONSOR PAREC REC ARC LAO AOC ITEM REGLIC ABERLIC RESPLIC HABLIC JULGLIC "
                              "HOMOLIC PARELIC REGADESAO DISPENSA CONTRATOS CONV CTB CAIXA EMP ANL RSP LQD ALQ EXT AEX OPS "
                              "AOP OBELAC AOB NTF CVC DDC PARPPS DCLRF CRONEM METAREAL CONSID")
            .split(u' ');
    if (m == u"BALANCETE") return QStringLiteral("IDE FUNDOS BALANCETE CONSID").split(u' ');
    return {};
}

const QStringList &TdmConsid::meses() {
    static const QStringList lista = {
        QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"),   QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"),   QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro"),
    };
    return lista;
}
