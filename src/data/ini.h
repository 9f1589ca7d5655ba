#pragma once
// ArquivoIni: an INI file read and written the way Windows' profile functions treat it, because the
// suite's "TARV.INI" and the screens' "TCEMGPARAM.ini" are shared with the Windows programs of the suite.
//
// Reading rules (those of GetPrivateProfileString):
// - sections and keys match case-insensitively; names are trimmed of surrounding blanks;
// - the text is Windows-1252 (a file that starts with a UTF-8 byte-order mark is read as UTF-8);
// - lines end in CR LF or LF; a line whose first non-blank character is ";" is a comment;
// - a value is trimmed of surrounding blanks, and one pair of matching quotes around it (' or ") is
//   dropped, as Windows does;
// - when a section or a key appears twice, the first occurrence wins;
// - a missing or unreadable file reads as empty (`existe` tells whether it was there).
// A key present with an empty value reads as "", not as the default: only a missing key gives the default.
//
// Writing keeps every other line (comments, blank lines, other sections and keys) in place and in order:
// `grava` replaces the first occurrence of the key or adds it at the end of its section (the section at
// the end of the file when new); `salva` writes the whole file in Windows-1252 with CR LF (characters
// outside Windows-1252 become "?"), atomically.

#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

// A configuration problem with a message for the operator (Portuguese, complete: it names the file,
// the key or the path involved).
class ErroConfiguracao : public std::runtime_error {
public:
    explicit ErroConfiguracao(const QString &mensagem);
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

class ArquivoIni {
public:
    ArquivoIni() = default;
    // Reads the file now (missing: empty).
    explicit ArquivoIni(const QString &caminho);

    const QString &caminho() const { return caminho_; }
    // Whether the file existed when read (or since it was saved).
    bool existe() const { return existe_; }

    // The value of the key (see the reading rules), or `padrao` when the section or key is missing.
    QString le(const QString &secao, const QString &chave, const QString &padrao = {}) const;
    bool temSecao(const QString &secao) const;
    bool temChave(const QString &secao, const QString &chave) const;
    // Names as written in the file, first occurrences only, in file order.
    QStringList secoes() const;
    QStringList chaves(const QString &secao) const;

    // Sets a value in memory (line breaks inside it become blanks: a value is one line).
    void grava(const QString &secao, const QString &chave, const QString &valor);
    // Writes the file to `caminho()`, whole or not at all. Raises ErroConfiguracao when it cannot be
    // written completely (full disk included); the previous file then stays as it was.
    void salva();

private:
    enum class Tipo { Outra, Secao, Chave };
    struct Linha {
        QString texto;  // the line as written (without its line end)
        Tipo tipo = Tipo::Outra;
        QString nome;   // section or key name, trimmed
        QString valor;  // key value, trimmed (quotes kept)
    };

    void carrega();
    // Index of the first section line named `secao`, -1 when absent.
    int indiceSecao(const QString &secao) const;
    // Index of the first key line `chave` inside the section starting at `inicio`, -1 when absent.
    int indiceChave(int inicio, const QString &chave) const;

    QString caminho_;
    bool existe_ = false;
    QVector<Linha> linhas_;
};
