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
// that is not one of the trial balance's, bytes that are not Windows-1252 text) is refused whole, naming
// the line, and the table keeps what it had. Importing the same file twice leaves one copy.

#include "data/fb.h"

#include <QString>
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

// Imports `caminho` as month `mes` (1 to 12) of `ano` for the entity `empresa`; returns the rows stored.
// Raises ErroImportacao for a file that cannot be read or is damaged, fb::ErroBanco for a database error
// (rolled back).
int grava(fb::Banco &banco, int mes, int ano, const QString &caminho, int empresa);

} // namespace saldos_balancete
