/*
 * Keeps XML data packets as documents in the XMLFORFILES table, keyed by the upper-cased file name
 * without its folder, and offers them through the TDM database module's operations. Before an
 * existence check or a load, a file of that name on disk is imported: its bytes are stored by an
 * upsert and the file is renamed with the "_IMPORTADO_" prefix before the commit, so it is taken
 * only once. Loading parses the stored bytes with carregaDataPacket; saving writes the merged
 * packet only when some row is not marked deleted.
 */
#include "data/documentos.h"

#include "data/datapacket.h"
#include "data/tdm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {

// UPDATE OR INSERT ... MATCHING makes saving under an existing name replace that document instead
// of failing on a duplicate.
const QString kGrava = QStringLiteral(
    "UPDATE OR INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?) MATCHING (NOMEARQUIVO)");
const QString kPrefixoImportado = QStringLiteral("_IMPORTADO_");

// The file at `caminho`, its name matched ignoring case inside its folder; empty when there is none.
QString arquivoExistente(const QString &caminho) {
    if (caminho.trimmed().isEmpty()) return {};
    const QFileInfo fi(caminho);
    // An exact match is taken first, without listing the folder.
    if (fi.isFile()) return fi.absoluteFilePath();
    const QDir pasta = fi.absoluteDir();
    if (!pasta.exists()) return {};
    const QString nome = fi.fileName();
    if (nome.isEmpty()) return {};
    // The case-insensitive scan lets the name find the file on a case-sensitive file system;
    // hidden files count too.
    for (const QString &a : pasta.entryList(QDir::Files | QDir::Hidden))
        if (a.compare(nome, Qt::CaseInsensitive) == 0) return pasta.filePath(a);
    return {};
}

// "_IMPORTADO_" + name in the same folder; when an earlier import left that name taken, a numbered
// variant, so that no earlier copy is overwritten.
QString destinoImportado(const QString &arquivo) {
    const QFileInfo fi(arquivo);
    const QDir pasta = fi.absoluteDir();
    QString destino = pasta.filePath(kPrefixoImportado + fi.fileName());
    // Numbering starts at 2: with "_IMPORTADO_A.XML" taken, the next tries are
    // "_IMPORTADO_2_A.XML", then "_IMPORTADO_3_A.XML".
    for (int n = 2; QFileInfo::exists(destino); ++n)
        destino = pasta.filePath(kPrefixoImportado + QString::number(n) + u'_' + fi.fileName());
    return destino;
}

void grava(fb::Transacao &tr, const QString &nome, const QByteArray &dados) {
    fb::Comando cmd(tr, kGrava);
    cmd.ligaTodos({Valor(nome), Valor(dados)});
    cmd.executa();
}

} // namespace

namespace documentos {

QString nomeDocumento(const QString &caminho) {
    const QString t = caminho.trimmed();
    // Both separators are tried, so "C:\dados\log.xml" and "/dados/log.xml" both give "LOG.XML";
    // with no separator lastIndexOf gives -1 and the whole trimmed text is kept.
    const qsizetype corte = std::max(t.lastIndexOf(u'\\'), t.lastIndexOf(u'/'));
    return t.mid(corte + 1).toUpper();
}

// Returns false when no such file exists and true once it is stored and renamed; failures to read,
// rename or commit throw.
bool importaArquivo(fb::Banco &ano, const QString &caminho) {
    const QString arquivo = arquivoExistente(caminho);
    if (arquivo.isEmpty()) return false;
    // The key comes from the name as given, not from the file found in another case, so both
    // spellings reach the same document.
    const QString nome = nomeDocumento(caminho);

    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo %1 para guardá-lo na base de dados: %2")
                                     .arg(arquivo, f.errorString()).toStdString());
    // The file is read whole before the transaction opens.
    const QByteArray dados = f.readAll();
    f.close();

    fb::Transacao tr(ano);
    grava(tr, nome, dados);
    // The file is renamed before the commit: if it cannot be, nothing is imported (a file left in place
    // would be imported again over every later save of the registry).
    const QString destino = destinoImportado(arquivo);
    if (!QFile::rename(arquivo, destino)) {
        tr.desfaz();
        throw std::runtime_error(QStringLiteral("O arquivo %1 foi encontrado, mas não pôde ser renomeado para %2. "
                                                "Verifique as permissões da pasta para que ele seja guardado na base "
                                                "de dados.")
                                     .arg(arquivo, destino).toStdString());
    }
    try {
        tr.confirma();
    } catch (...) {
        // A failed commit renames the file back so it can be imported later; if that also fails
        // only a warning is left, and the commit's error is still rethrown.
        if (!QFile::rename(destino, arquivo))
            qWarning().noquote() << "Import of" << arquivo << "failed and the file stays as" << destino;
        throw;
    }
    qInfo().noquote() << "Document" << nome << "imported from" << arquivo << "(now" << destino + u')';
    return true;
}

bool existe(fb::Banco &banco, const QString &nome) {
    if (nome.trimmed().isEmpty()) return false;
    fb::Transacao tr(banco, true);
    const Valor v = fb::escalar(tr, QStringLiteral("SELECT NOMEARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?"), {Valor(nome)});
    tr.confirma();
    return !v.texto().trimmed().isEmpty();
}

bool carrega(fb::Banco &banco, const QString &nome, Tabela &tabela) {
    if (nome.trimmed().isEmpty()) return false;
    fb::Transacao tr(banco, true);
    fb::Comando cmd(tr, QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?"));
    cmd.liga(0, Valor(nome));
    cmd.abre();
    // No row: the transaction is still confirmed and false returned, with the table untouched.
    if (!cmd.proximo()) {
        tr.confirma();
        return false;
    }
    const QByteArray dados = cmd.coluna(0).bytes();
    // Cursor and transaction are closed before parsing, so the parse holds nothing open in the
    // database.
    cmd.fechaCursor();
    tr.confirma();
    try {
        carregaDataPacket(dados, tabela);
    } catch (const ErroDocumento &e) {
        // Adds the document's name and keeps line and column; carregaDataPacket has left the table
        // as it was.
        throw ErroDocumento(QStringLiteral("o documento \"%1\" guardado na base de dados não pode ser lido: %2")
                                .arg(nome, e.detalhe()),
                            e.linha(), e.coluna());
    }
    return true;
}

bool salva(fb::Banco &banco, const Tabela &tabela, const QString &nome) {
    if (nome.trimmed().isEmpty()) throw std::invalid_argument("documentos::salva: empty document name");
    const auto &linhas = tabela.linhas();
    // An empty table, or one whose rows are all marked deleted, is not saved; false is returned
    // and any stored document keeps its content.
    const bool temLinhas = std::any_of(linhas.begin(), linhas.end(),
                                       [](const Tabela::Linha &l) { return l.estado != EstadoLinha::Apagada; });
    if (!temLinhas) return false;
    // The packet is built before the transaction opens, so a cell that cannot be written fails
    // with nothing opened.
    const QByteArray dados = salvaDataPacket(tabela, true);
    fb::Transacao tr(banco);
    try {
        grava(tr, nome, dados);
        tr.confirma();
    } catch (const fb::ErroBanco &e) {
        qWarning().noquote() << "Document" << nome << "not saved:" << e.mensagem();
        tr.desfaz();
        throw;
    }
    return true;
}

// Deleting a name with no document still returns true; only a database error gives false, after a
// warning.
bool apaga(fb::Banco &banco, const QString &nome) {
    try {
        fb::Transacao tr(banco);
        fb::Comando cmd(tr, QStringLiteral("DELETE FROM XMLFORFILES WHERE NOMEARQUIVO = ?"));
        cmd.liga(0, Valor(nome));
        cmd.executa();
        tr.confirma();
        return true;
    } catch (const fb::ErroBanco &e) {
        qWarning().noquote() << "Document" << nome << "not deleted:" << e.mensagem();
        return false;
    }
}

} // namespace documentos

// ---------------------------------------------------------------- the database module's operations

bool TDM::XML_DB_EXISTE(const QString &arquivo, bool baseAnterior) {
    // The import always goes to the current connection, even when baseAnterior makes the check
    // read ConexaoAnt; an import failure propagates before any check.
    documentos::importaArquivo(Conexao(), arquivo);
    return documentos::existe(baseAnterior ? ConexaoAnt() : Conexao(), documentos::nomeDocumento(arquivo));
}

bool TDM::LOAD_XML_DB(Tabela &cds, const QString &arquivo, bool baseAnterior) {
    documentos::importaArquivo(Conexao(), arquivo);
    return documentos::carrega(baseAnterior ? ConexaoAnt() : Conexao(), documentos::nomeDocumento(arquivo), cds);
}

bool TDM::SAVE_XML_DB(const Tabela &cds, const QString &arquivo) {
    return documentos::salva(Conexao(), cds, documentos::nomeDocumento(arquivo));
}

bool TDM::XML_DB_DELETE(const QString &arquivo) {
    try {
        return documentos::apaga(Conexao(), documentos::nomeDocumento(arquivo));
    } catch (const ErroConfiguracao &e) {
        qWarning().noquote() << "Document not deleted:" << e.mensagem();
        return false;
    }
}
