#pragma once
// The import of saved balances ("Gerar Saldos do Balancete"): a BALANCETE file produced for a month is read
// into the balance table SICOM_MG_SALDOS for the chosen entity, month and year, so that the next month's
// trial balance opens from it. Each record becomes one row with the key the trial balance builds for the
// same record (account and fund code, then the detail's fields, each followed by ";"); balances with
// nature "C" are stored negative.
//
// The whole file is read and checked before the database is touched; then the month's rows of the entity
// are deleted and the file's inserted in one transaction. A damaged file (a line with the wrong number of
// fields for its register, an amount that is not a number, a nature other than D or C, a register type
// that is not one of the trial balance's, bytes that are not Windows-1252 text, an amount with more than
// two places or beyond the table's fourteen integer digits, a record whose account and detail another line
// already gave) is refused whole, naming the line, and the table keeps what it had. A file without any
// record is refused too: it would only delete the month's balances. Importing the same file twice leaves
// one copy.

#include "data/dinheiro.h"
#include "data/fb.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <stdexcept>

namespace saldos_balancete {

// A refused file: the message names the line ("Linha 12: ...").
class ErroImportacao : public std::runtime_error {
public:
    explicit ErroImportacao(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// One record of the file as the table stores it: current-account type ("00" for register 10), account,
// detail key, and the amounts with the "C" balances negated.
struct Linha {
    QString tipo, conta, detalhe;
    Dinheiro inicial, debito, credito, final;
};

// The largest file read (a trial balance is a few megabytes at most).
inline constexpr qint64 TamanhoMaximo = qint64(256) << 20;

// The records of a file's bytes, checked as above (no database involved). Raises ErroImportacao.
QVector<Linha> leArquivo(const QByteArray &bytes);

// Imports `caminho` as month `mes` (1 to 12) of `ano` for the entity `empresa`; returns the rows stored.
// Raises ErroImportacao for a file that cannot be read or is damaged, fb::ErroBanco for a database error
// (rolled back).
int grava(fb::Banco &banco, int mes, int ano, const QString &caminho, int empresa);

} // namespace saldos_balancete
