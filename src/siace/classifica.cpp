/*
 * Decides which field of a SIACE/LRF file a revenue, expenditure or personnel code feeds, by
 * testing prefixes in a fixed order. Each function trims its code and returns the first matching
 * field's name, or an empty text when none matches. The revenue functions switch between two code
 * layouts on `exercicio`: from 2018 on, or before it. The prefix tests go through comeca.
 */
#include "siace/classifica.h"

#include <initializer_list>

namespace siace {

namespace {

// True when the code starts with any of the prefixes, compared case-sensitively; an empty list
// matches nothing.
bool comeca(const QString &codigo, std::initializer_list<const char16_t *> prefixos) {
    for (const char16_t *p : prefixos)
        if (codigo.startsWith(QStringView(p))) return true;
    return false;
}

} // namespace

QString campoPessoal(const QString &catec) {
    const QString c = catec.trimmed();
    // Compares the first twelve characters as text, so any code from '3.1.90.11.01' to
    // '3.1.90.11.05' counts, e.g. '3.1.90.11.03.02'. '3.1.90.11.06' fails here and matches no
    // later rule, so it is left out. The size test keeps shorter codes out of the range.
    const QString doze = c.left(12);
    if ((doze.size() == 12 && doze >= u"3.1.90.11.01" && doze <= u"3.1.90.11.05") || comeca(c, {u"3.1.90.04"}))
        return QStringLiteral("vencVantagens");
    if (comeca(c, {u"3.1.90.01.01", u"3.1.90.05.01"})) return QStringLiteral("inativos");
    if (comeca(c, {u"3.1.90.03.01"})) return QStringLiteral("pensionistas");
    if (comeca(c, {u"3.1.90.13.99"})) return QStringLiteral("salarioFamilia");
    if (comeca(c, {u"3.1.90.11.07"})) return QStringLiteral("subsPrefeito");
    if (comeca(c, {u"3.1.90.11.08"})) return QStringLiteral("subsVice");
    if (comeca(c, {u"3.1.90.11.09"})) return QStringLiteral("subsSecret");
    if (comeca(c, {u"3.1.90.13"})) return QStringLiteral("obrigPatronais");
    if (comeca(c, {u"3.1.90.99"})) return QStringLiteral("repassePatronal");
    if (comeca(c, {u"3.1.90.91"})) return QStringLiteral("sentJudPessoal");
    if (comeca(c, {u"3.1.90.94.01"})) return QStringLiteral("indenDemissao");
    if (comeca(c, {u"3.1.90.94.02"})) return QStringLiteral("incDemVolunt");
    // Covers sub-element '.02' of 01 and 03 and '.03' of 05; '3.1.90.05.02' matches no rule.
    if (comeca(c, {u"3.1.90.01.02", u"3.1.90.03.02", u"3.1.90.05.03"})) return QStringLiteral("inatPensFontCustProp");
    if (comeca(c, {u"3.1.90.16"})) return QStringLiteral("outrasDespesasPessoal");
    if (comeca(c, {u"3.1.90.92"})) return QStringLiteral("despAnteriores");
    return {};
}

QString campoReceitaCorrente(const QString &codre, int exercicio, bool previsao) {
    const QString c = codre.trimmed();
    const bool de2018 = exercicio >= 2018;
    if (comeca(c, {u"12"})) return QStringLiteral("recContrib");
    // From 2018 the first eleven characters are compared: '1321.00.1.1.01' is recAplic, while
    // '1321.00.2...' falls to outrasRec below. Before 2018 the first four are compared ('1325' or
    // '1328'). This test must come before the '13' rule.
    const bool aplicacao = de2018 ? (c.left(11) == u"1321.00.1.1" || c.left(11) == u"1321.00.4.1")
                                  : (c.left(4) == u"1325" || c.left(4) == u"1328");
    if (aplicacao) return QStringLiteral("recAplic");
    if (comeca(c, {u"13"})) return QStringLiteral("outrasRec");
    if (comeca(c, {u"14"})) return QStringLiteral("recAgropec");
    if (comeca(c, {u"15"})) return QStringLiteral("recIndust");
    if (comeca(c, {u"16"})) return QStringLiteral("recServ");
    if (comeca(c, {u"19"})) return QStringLiteral("outrasRecCor");
    // A realised code starting '91' matches none of the later prefixes, so it is left out; only
    // the forecast sends it.
    if (previsao && comeca(c, {u"91"})) return QStringLiteral("deducoesExcFundeb");
    if (comeca(c, {u"112"})) return QStringLiteral("tribTaxas");
    if (comeca(c, {u"113"})) return QStringLiteral("tribContMelhoria");
    if (de2018) {
        if (comeca(c, {u"1118.01.1.0"})) return QStringLiteral("recIPTU");
        if (comeca(c, {u"1113"})) return QStringLiteral("transfIRRF");
        if (comeca(c, {u"1118.01.4.0"})) return QStringLiteral("recITBI");
        // These specific codes are tested before the '171'-'176' rule: '1718.01.2.1' is FPM, while
        // another '1718' code such as '1718.01.5.0' ends in Convênios.
        if (comeca(c, {u"1718.01.2.1", u"1718.01.3.1", u"1718.01.4.1"})) return QStringLiteral("cotaParteFPM");
        if (comeca(c, {u"1728.01.1.1"})) return QStringLiteral("cotaParteICMS");
        if (comeca(c, {u"1728.01.3.1"})) return QStringLiteral("cotaParteIPI");
        if (comeca(c, {u"1728.01.2.1"})) return QStringLiteral("cotaParteIPVA");
        if (comeca(c, {u"1758"})) return QStringLiteral("transfFUNDEB");
        // '175' is not in this list, so a '175' code other than '1758' goes to outrasTransf.
        if (comeca(c, {u"171", u"172", u"173", u"174", u"176"})) return QStringLiteral("Convênios");
        if (comeca(c, {u"17"})) return QStringLiteral("outrasTransf");
        return {};
    }
    if (comeca(c, {u"1112.02"})) return QStringLiteral("recIPTU");
    if (comeca(c, {u"1112.04"})) return QStringLiteral("transfIRRF");
    if (comeca(c, {u"1112.08"})) return QStringLiteral("recITBI");
    if (comeca(c, {u"1721.01.02", u"1721.01.03", u"1721.01.04"})) return QStringLiteral("cotaParteFPM");
    if (comeca(c, {u"1722.01.01"})) return QStringLiteral("cotaParteICMS");
    if (comeca(c, {u"1722.01.04"})) return QStringLiteral("cotaParteIPI");
    if (comeca(c, {u"1722.01.02"})) return QStringLiteral("cotaParteIPVA");
    if (comeca(c, {u"1724"})) return QStringLiteral("transfFUNDEB");
    if (comeca(c, {u"176"})) return QStringLiteral("Convênios");
    // '1721.01.05' and '1721.36' codes are left out instead of counting as other transfers.
    if (comeca(c, {u"17"}) && !comeca(c, {u"1721.01.05", u"1721.36"})) return QStringLiteral("outrasTransf");
    return {};
}

QString campoReceitaCapital(const QString &codre, const QString &nome, int exercicio) {
    const QString c = codre.trimmed();
    if (comeca(c, {u"2211.01"})) return QStringLiteral("recPrivat");
    if (comeca(c, {u"247"})) return QStringLiteral("recConvenios");
    // Any code starting '2' whose name contains 'REFINANCIAMENTO', in any case, is refinancing,
    // ahead of the credit-operation tests.
    if (comeca(c, {u"2"}) && nome.toUpper().contains(u"REFINANCIAMENTO")) return QStringLiteral("recRefDivida");
    const bool outrasOperacoes = exercicio >= 2018 ? comeca(c, {u"2112.00.1.1", u"2122.00.1.1", u"2119", u"2129"})
                                                   : comeca(c, {u"2114.99", u"2123.99", u"2119", u"2129"});
    if (outrasOperacoes) return QStringLiteral("recOutOpCred");
    // '22' is tested after '2211.01' and '24' after '247', and '21' comes last, after the
    // other-credit-operation codes, so the narrower rule wins.
    if (comeca(c, {u"22"})) return QStringLiteral("recAlienacao");
    if (comeca(c, {u"23"})) return QStringLiteral("recAmort");
    if (comeca(c, {u"24"})) return QStringLiteral("recTransfCapital");
    if (comeca(c, {u"25"})) return QStringLiteral("outRecCap");
    if (comeca(c, {u"21"})) return QStringLiteral("recRetOpCred");
    return {};
}

QString campoReceitaIntra(const QString &codre) {
    const QString c = codre.trimmed();
    // '83' is tested before '8' so loan amortisation is not taken into the remaining intra
    // revenue.
    if (comeca(c, {u"83"})) return QStringLiteral("AmortizacaoEmprestimos");
    if (comeca(c, {u"7", u"8"})) return QStringLiteral("DemaisReceitaIntra");
    return {};
}

QString campoDespesaCorrente(const QString &catec) {
    const QString c = catec.trimmed();
    if (comeca(c, {u"3.1"})) return QStringLiteral("despPesEncSoc");
    if (comeca(c, {u"3.2"})) return QStringLiteral("despJurEncDivInt");
    if (comeca(c, {u"3.3"})) return QStringLiteral("despOutDespCor");
    return {};
}

QString campoDespesaCorrentePrevisao(const QString &categoria, const QString &grupo) {
    // Only category 3 counts, and the group alone picks the field.
    if (categoria.trimmed() != u"3") return {};
    const QString g = grupo.trimmed();
    if (g == u"1") return QStringLiteral("despPesEncSoc");
    if (g == u"2") return QStringLiteral("despJurEncDivInt");
    if (g == u"3") return QStringLiteral("despOutDespCor");
    return {};
}

QString campoDespesaCapital(const QString &categoria, const QString &elemento, const QString &catec) {
    const QString cat = categoria.trimmed(), el = elemento.trimmed(), c = catec.trimmed();
    if (cat == u"4" && el == u"66") return QStringLiteral("concEmprestimos");
    if (cat == u"4" && (el == u"63" || el == u"64")) return QStringLiteral("aquisicaoTitulos");
    if (el == u"64" || el == u"65" || el == u"66") return {};
    if (comeca(c, {u"4.4"})) return QStringLiteral("despInvest");
    if (comeca(c, {u"4.5"})) return QStringLiteral("despInvFinan");
    if (comeca(c, {u"4.6"})) return QStringLiteral("despAmortDivInt");
    if (comeca(c, {u"4.3"})) return QStringLiteral("despOutDespCap");
    return {};
}

QString campoDespesaCapitalPrevisao(const QString &categoria, const QString &grupo) {
    if (categoria.trimmed() != u"4") return {};
    const QString g = grupo.trimmed();
    if (g == u"4") return QStringLiteral("despInvest");
    if (g == u"5") return QStringLiteral("despInvFinan");
    if (g == u"6") return QStringLiteral("despAmortDivInt");
    if (g == u"3") return QStringLiteral("despOutDespCap");
    return {};
}

bool deducaoPropria(const QString &codreRef) { return comeca(codreRef.trimmed(), {u"95", u"97"}); }

} // namespace siace
