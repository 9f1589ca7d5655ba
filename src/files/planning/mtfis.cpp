// MTFIS: the fiscal goals of the budget-guidelines law for the year and the two after it. Three lines
// without record type, one per year: the year, then goals 1 to 8 at current prices, goals 1 to 8 at
// constant prices and goals 1 to 8 as a percentage of the GDP (25 fields).
//
// The suite keeps the goals in units the court does not use: each value is taken to two places and
// multiplied by 100 (prices) or by 1000 (percentages) before it is written, so 1234,56 is sent as
// 123456,00. A goal without a row is sent as zero; rows of other codes are ignored; a later row of a
// code replaces an earlier one. The file has no checks and no record "99".

#include "engine/gerador.h"

#include <array>

namespace {

constexpr int Metas = 8;

// The values of one goal for the years A, B and C, as the file formats them: current prices, constant
// prices, % of the GDP. Empty (a goal without a row) is formatted as zero.
struct ValoresMeta {
    std::array<QString, 3> correntes, constantes, pib;
};

// The value as the court receives it: two places, then scaled; the product as plain decimal text.
QString valorEscalado(const Valor &valor, int64_t fator) {
    const Dinheiro duasCasas = Dinheiro::deTexto(formataValor(2, valor.dinheiro()));
    return Valor(duasCasas.multiplicado(fator)).texto();
}

} // namespace

void TdmGera2017::geraMTFIS() {
    if (!abreArquivo()) return;

    abreConsulta(QStringLiteral("SELECT COD, ANO, ESP, VCRRA, VCSTA, VPIBA, VCRRB, VCSTB, VPIBB, VCRRC, VCSTC, VPIBC, SQL, TOT "
                                "FROM LDO_META"),
                 CdsAux);
    std::array<ValoresMeta, Metas> metas{};
    static const char *const anos[3] = {"A", "B", "C"};
    for (; !CdsAux.eof(); proximoRegistro()) {
        const Valor cod = CdsAux.valor(QStringLiteral("COD"));
        if (cod.nulo()) continue;
        const int64_t meta = cod.inteiro();
        if (meta < 1 || meta > Metas) continue;
        ValoresMeta &m = metas[size_t(meta - 1)];
        for (int a = 0; a < 3; ++a) {
            const QString sufixo = QString::fromLatin1(anos[a]);
            m.correntes[a] = valorEscalado(CdsAux.valor(QStringLiteral("VCRR") + sufixo), 100);
            m.constantes[a] = valorEscalado(CdsAux.valor(QStringLiteral("VCST") + sufixo), 100);
            m.pib[a] = valorEscalado(CdsAux.valor(QStringLiteral("VPIB") + sufixo), 1000);
        }
    }

    abreConsulta(QStringLiteral("SELECT CADCLI.MEXER FROM CADCLI "), CdsAux2);
    const int64_t ano = CdsAux2.eof() ? Valor(ctx.textoAno()).inteiro() : CdsAux2.valor(QStringLiteral("MEXER")).inteiro();
    CdsAux2.fecha();

    for (int a = 0; a < 3; ++a) {
        Registro linha;
        linha.IN(4, ano + a);
        for (const ValoresMeta &m : metas) linha.VL(14, m.correntes[a]);
        for (const ValoresMeta &m : metas) linha.VL(14, m.constantes[a]);
        for (const ValoresMeta &m : metas) linha.VL(7, m.pib[a], 3);
        gravaLinha(linha);
    }
    fechaArquivo();
}
