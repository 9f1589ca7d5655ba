// The eight budget-series files of the SIACE/LRF export: for each month of the bimester, one line per kind
// of figure (TIPO): 1 initial budget, 2 updated budget, 3 the month's forecast, 4 realised (revenue
// collected, expenditure committed), 5 liquidated, 6 annulled. Each file keeps a table keyed by kind and
// month; a figure aimed at a line the file does not keep is dropped, a field without a figure is zero.

#include "siace/classifica.h"
#include "siace/linha.h"
#include "siace/siace.h"

#include "data/tabela.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <map>

using siace::Linha;

namespace {

// The figures of one kind, by field, for one month.
using Somas = std::array<QHash<QString, Dinheiro>, 7>;

// The in-memory table of a series file. `leiaute` is the line: "MES", "TIPO" or a field.
class Serie {
public:
    // `leiaute` fixes the order of the fields on every line; `finalComSeparador` chooses whether
    // the line keeps its trailing ';' (comFinal) or drops it (semFinal).
    Serie(QStringList leiaute, bool finalComSeparador) : leiaute_(std::move(leiaute)), comFinal_(finalComSeparador) {}

    // Creates the line of a kind and month with no figures, and adding a line that exists keeps
    // its figures. A line must be added before define or acrescenta can put anything in it.
    void adiciona(int tipo, const QString &mes) { linhas_.try_emplace({tipo, mes}); }
    void remove(int tipo, const QString &mes) { linhas_.erase({tipo, mes}); }
    bool tem(int tipo, const QString &mes) const { return linhas_.count({tipo, mes}) > 0; }
    // Sets a field of a kept line; a field the line does not carry or a line not kept drops the value.
    void define(int tipo, const QString &mes, const QString &campo, Dinheiro valor) {
        auto it = linhas_.find({tipo, mes});
        // MES and TIPO sit in the layout only as the positions of the key, so a figure named after
        // them is refused.
        if (it == linhas_.end() || campo.isEmpty() || !leiaute_.contains(campo) || campo == u"MES" || campo == u"TIPO") return;
        // define replaces the field's figure, while acrescenta adds to it. In geraPrevidencia the
        // annex fields and the fields its own sums fill do not overlap, so poe overwrites nothing
        // somaAnexo added.
        it->second[campo] = valor;
    }
    void acrescenta(int tipo, const QString &mes, const QString &campo, Dinheiro valor) {
        auto it = linhas_.find({tipo, mes});
        if (it == linhas_.end() || campo.isEmpty() || !leiaute_.contains(campo)) return;
        it->second[campo] += valor;
    }
    // Puts every figure of the month's sums into the kept lines.
    void poe(const QString &mes, const Somas &somas) {
        // Reads kinds 1 to 6 only: element 0 of Somas is never read, so a kind's index is its
        // number.
        for (int tipo = 1; tipo <= 6; ++tipo)
            for (auto it = somas[tipo].cbegin(); it != somas[tipo].cend(); ++it) define(tipo, mes, it.key(), it.value());
    }
    // Kind 1 only for January; with `mesesImpares`, kind 3 only for the second month of each bimester.
    void limpa(bool mesesImpares) {
        // Removes lines after the figures are in: kind 1 for every month but '01' and, with
        // `mesesImpares`, kind 3 of odd months. For March-April revenue, 1/03, 1/04 and 3/03 go,
        // leaving 2/03, 4/03, 2/04, 3/04 and 4/04. Run again after the second month, it finds
        // nothing new to remove in the first.
        for (auto it = linhas_.begin(); it != linhas_.end();) {
            const auto &[tipo, mes] = it->first;
            // A month text that is not a number gives 0, which counts as even.
            const bool impar = mes.toInt() % 2 == 1;
            if ((tipo == 1 && mes != u"01") || (mesesImpares && tipo == 3 && impar)) it = linhas_.erase(it);
            else ++it;
        }
    }
    // Lines come out in the map's order, by kind and then by month text ('01' before '02'). For
    // January-February current revenue that is 1/01, 2/01, 2/02, 3/02, 4/01, 4/02.
    template <class Gravar> void grava(Gravar &&gravaLinha) const {
        for (const auto &[chave, valores] : linhas_) {
            Linha l;
            for (const QString &item : leiaute_) {
                if (item == u"MES") l.st(2, chave.second);
                else if (item == u"TIPO") l.st(2, QString::number(chave.first));
                else l.vl(valores.value(item));
            }
            gravaLinha(comFinal_ ? l.comFinal() : l.semFinal());
        }
    }

private:
    QStringList leiaute_;
    bool comFinal_;
    // Keyed by (kind, month text); the value holds the figures by field name.
    std::map<std::pair<int, QString>, QHash<QString, Dinheiro>> linhas_;
};

const char *ColunaMes[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO", "VABRIL", "VMAIO", "VJUNHO",
                           "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};

// The forecast column of a month "01".."12" (a fixed piece of SQL chosen by the month's number).
QString colunaDoMes(const QString &mes) {
    const int m = mes.toInt();
    // The column name is pasted into SQL with arg, so only these fixed names are used. A month
    // outside 1..12, or not a number, falls back to January's column. Example: '03' gives VMARCO.
    return QString::fromLatin1(ColunaMes[(m >= 1 && m <= 12) ? m - 1 : 0]);
}

// The revenue of a period by code: the initial forecast is the budget law's (RECORC), the updated forecast
// and the collection come from the suite's procedure.
const QString SqlReceita = QStringLiteral(
    "SELECT D.CODRE, R.NOMRE AS NOME, SUM(COALESCE(O.TOTOR, 0)) AS ORCADO, SUM(N.ORCADA_ATUAL) AS ATUALIZADA, "
    "SUM(N.MES) AS REALIZADA "
    "FROM RECEITA_NIVEL(?, ?) N JOIN RECDIS D ON D.FICHA = N.FICHA LEFT JOIN RECORC O ON O.FICHA = N.FICHA "
    "LEFT JOIN RECTAB R ON R.CODRE = D.CODRE "
    "WHERE COALESCE(D.EXTRA, 'N') <> 'S' "
    "GROUP BY D.CODRE, R.NOMRE");
// Reads deductions per deduction code and the code they refer to; the initial forecast comes from
// the procedure itself.
const QString SqlDeducoes = QStringLiteral(
    "SELECT N.CODRE, N.CODRE_REF, SUM(N.ORCADA_INICIAL) AS ORCADO, SUM(N.ORCADA_ATUAL) AS ATUALIZADA, "
    "SUM(N.MES) AS REALIZADA "
    "FROM RECEITA_NIVEL_DEDUCOES_TCE(?, ?) N GROUP BY N.CODRE, N.CODRE_REF");

// Lists the four revenue files geraReceita writes; the kind picks their layout, classification and
// sign handling.
enum class ArquivoReceita { Deducao, Intra, Capital, Corrente };

} // namespace

// ---- revenue series ----------------------------------------------------------------------------------

namespace {

// A month of the bimester: its two-digit text and its first and last day.
struct Mes {
    QString mes;
    QDate inicio, fim;
};

// Builds one revenue file. For each month it adds the lines kept and sums into fresh Somas the
// month's forecast (kind 3), the budget, updated and collected figures (kinds 1, 2 and 4) and the
// deductions. It then fixes their signs, puts them into the Serie and trims it; all lines are
// written once both months are in.
void geraReceita(TDmSIACE &m, ArquivoReceita qual, const QString &nomeArquivo) {
    if (!m.abreArquivo(nomeArquivo)) return;
    QStringList leiaute;
    // Whether kind 3 of odd months is dropped; the intra-budgetary file has no kind 3 at all.
    bool impares = true;
    switch (qual) {
    // Each layout lists the fields in the order the file's line carries them, with MES first and
    // TIPO at its own position.
    case ArquivoReceita::Deducao: leiaute = {"MES", "VALOR", "TIPO"}; break;
    case ArquivoReceita::Intra:
        leiaute = {"MES", "DemaisReceitaIntra", "TIPO", "AmortizacaoEmprestimos"};
        impares = false;
        break;
    case ArquivoReceita::Capital:
        leiaute = {"MES",        "recAlienacao", "recAmort", "recTransfCapital", "recConvenios", "outRecCap", "recRetOpCred",
                   "recPrivat",  "recRefDivida", "recOutOpCred", "deducoes", "TIPO"};
        break;
    case ArquivoReceita::Corrente:
        leiaute = {"MES",           "recContrib",   "recIndust",   "recAgropec",       "recServ",       "outrasRecCor",
                   "tribTaxas",     "tribContMelhoria", "recAplic", "outrasRec",       "recIPTU",       "recISSQN",
                   "recITBI",       "cotaParteFPM", "transfIRRF",  "cotaParteICMS",    "cotaParteIPVA", "cotaParteIPI",
                   "transfFUNDEB",  "Convênios",    "outrasTransf", "deducoesExcFundeb", "TIPO"};
        break;
    }
    // Budget-series lines drop the trailing ';'.
    Serie serie(leiaute, false);
    const int ano = m.EXERCICIO;
    // Maps collected-revenue codes to fields. The deduction file takes none; its figures come from
    // the forecast and the deductions.
    const auto campoRealizado = [&](const QString &codre, const QString &nome) -> QString {
        switch (qual) {
        case ArquivoReceita::Deducao: return {};
        case ArquivoReceita::Intra: return siace::campoReceitaIntra(codre);
        case ArquivoReceita::Capital: return siace::campoReceitaCapital(codre, nome, ano);
        case ArquivoReceita::Corrente: return siace::campoReceitaCorrente(codre, ano, false);
        }
        return {};
    };
    // In the deduction file, forecast codes starting '9' feed VALOR; in the capital file only
    // codes starting '2' are classified. Current revenue is classified with previsao set, so '91'
    // codes count as deductions.
    const auto campoPrevisto = [&](const QString &codre, const QString &nome) -> QString {
        switch (qual) {
        case ArquivoReceita::Deducao: return codre.trimmed().startsWith(u'9') ? QStringLiteral("VALOR") : QString();
        case ArquivoReceita::Intra: return {};
        case ArquivoReceita::Capital:
            return codre.trimmed().startsWith(u'2') ? siace::campoReceitaCapital(codre, nome, ano) : QString();
        case ArquivoReceita::Corrente: return siace::campoReceitaCorrente(codre, ano, true);
        }
        return {};
    };
    // A deduction referring to a '95' or '97' code goes to the deduction file's VALOR. Any other
    // one goes to the capital file's 'deducoes' when its CODRE starts with '2', or to the current
    // file's 'deducoesExcFundeb' when it starts with '1', and is dropped otherwise.
    const auto campoDeducao = [&](const QString &codre, const QString &codreRef) -> QString {
        const bool propria = siace::deducaoPropria(codreRef);
        switch (qual) {
        case ArquivoReceita::Deducao: return propria ? QStringLiteral("VALOR") : QString();
        case ArquivoReceita::Intra: return {};
        case ArquivoReceita::Capital: return !propria && codre.trimmed().startsWith(u'2') ? QStringLiteral("deducoes") : QString();
        case ArquivoReceita::Corrente:
            return !propria && codre.trimmed().startsWith(u'1') ? QStringLiteral("deducoesExcFundeb") : QString();
        }
        return {};
    };

    for (const Mes &mes : {Mes{m.MES1, m.inicio1, m.fim1}, Mes{m.MES2, m.inicio2, m.fim2}}) {
        // The intra file keeps kind 1 only for January, plus kinds 2 and 4. The other files add
        // kinds 1 to 4 and let limpa remove what is not sent.
        if (qual == ArquivoReceita::Intra) {
            if (mes.mes == u"01") serie.adiciona(1, mes.mes);
            serie.adiciona(2, mes.mes);
            serie.adiciona(4, mes.mes);
        } else {
            for (int tipo : {1, 2, 3, 4}) serie.adiciona(tipo, mes.mes);
        }
        // Fresh sums per month, so one month's figures never reach the other month's lines.
        Somas somas;
        Tabela cds;
        if (qual != ArquivoReceita::Intra) {
            // Reads the month's forecast column, chosen by colunaDoMes, for every PREREC row.
            m.abreConsulta(QStringLiteral("SELECT P.CODRE, R.NOMRE, P.%1 AS PREVISTO_MES FROM PREREC P "
                                          "LEFT JOIN RECTAB R ON R.CODRE = P.CODRE")
                               .arg(colunaDoMes(mes.mes)),
                           {}, cds);
            for (; !cds.eof(); cds.proximo()) {
                const QString campo = campoPrevisto(cds.texto(QStringLiteral("CODRE")), cds.texto(QStringLiteral("NOMRE")));
                if (!campo.isEmpty()) somas[3][campo] += cds.dinheiro(QStringLiteral("PREVISTO_MES"));
            }
        }
        if (qual != ArquivoReceita::Deducao) {
            // Runs for every file but the deduction one, over the month's period.
            m.abreConsulta(SqlReceita, {Valor(mes.inicio), Valor(mes.fim)}, cds);
            for (; !cds.eof(); cds.proximo()) {
                const QString campo = campoRealizado(cds.texto(QStringLiteral("CODRE")), cds.texto(QStringLiteral("NOME")));
                if (campo.isEmpty()) continue;
                // Each classified code adds its initial budget, updated budget and collection to
                // kinds 1, 2 and 4 of its field.
                somas[1][campo] += cds.dinheiro(QStringLiteral("ORCADO"));
                somas[2][campo] += cds.dinheiro(QStringLiteral("ATUALIZADA"));
                somas[4][campo] += cds.dinheiro(QStringLiteral("REALIZADA"));
            }
        }
        if (qual != ArquivoReceita::Intra) {
            // Deductions are read for every file but the intra one.
            m.abreConsulta(SqlDeducoes, {Valor(mes.inicio), Valor(mes.fim)}, cds);
            for (; !cds.eof(); cds.proximo()) {
                const QString campo = campoDeducao(cds.texto(QStringLiteral("CODRE")), cds.texto(QStringLiteral("CODRE_REF")));
                if (campo.isEmpty()) continue;
                somas[1][campo] += cds.dinheiro(QStringLiteral("ORCADO"));
                somas[2][campo] += cds.dinheiro(QStringLiteral("ATUALIZADA"));
                somas[4][campo] += cds.dinheiro(QStringLiteral("REALIZADA"));
            }
        }
        // Fixes signs over kinds 1 to 4. In the deduction file every field is negated, so -150 is
        // sent as 150; in the capital and current files only the deduction field becomes its
        // absolute value.
        for (int tipo = 1; tipo <= 4; ++tipo) {
            auto &s = somas[tipo];
            switch (qual) {
            case ArquivoReceita::Deducao:
                // Deductions are entered negative; the court reads them as positive reductions.
                for (auto it = s.begin(); it != s.end(); ++it) it.value() = it.value().negado();
                break;
            case ArquivoReceita::Capital:
                if (s.contains(QStringLiteral("deducoes"))) s[QStringLiteral("deducoes")] = s[QStringLiteral("deducoes")].absoluto();
                break;
            case ArquivoReceita::Corrente:
                if (s.contains(QStringLiteral("deducoesExcFundeb")))
                    s[QStringLiteral("deducoesExcFundeb")] = s[QStringLiteral("deducoesExcFundeb")].absoluto();
                break;
            case ArquivoReceita::Intra: break;
            }
        }
        serie.poe(mes.mes, somas);
        // Kind 3 of odd months goes in the deduction, capital and current files; the intra file
        // never added kind 3.
        serie.limpa(impares && qual != ArquivoReceita::Intra);
    }
    // Written only after both months, so the file's lines follow Serie's key order, not the order
    // the months were processed.
    serie.grava([&m](const QString &linha) { m.gravaLinha(linha); });
    m.fechaArquivo();
}

// ---- expenditure series ------------------------------------------------------------------------------

void geraDespesa(TDmSIACE &m, bool capital, const QString &nomeArquivo) {
    // Builds one expenditure file with kinds 1 to 6 for each month. The forecast comes from CRODES
    // (kind 3), the appropriations from DESPESA_NIVEL (kinds 1 and 2) and the commitments'
    // situation fills kinds 4, 5 and 6.
    if (!m.abreArquivo(nomeArquivo)) return;
    const QStringList leiaute =
        capital ? QStringList{"MES",           "despInvest",    "despInvFinan",     "despAmortDivInt", "despAmortDivExt",
                              "despAmortDivMob", "despOutDespCap", "aquisicaoTitulos", "concEmprestimos", "incentContrib",
                              "incentInstFinan", "TIPO"}
                : QStringList{"MES", "despPesEncSoc", "despJurEncDivInt", "despJurEncDivExt", "despOutDespCor", "TIPO"};
    Serie serie(leiaute, false);
    const auto campo = [capital](const QString &categoria, const QString &elemento, const QString &catec) {
        return capital ? siace::campoDespesaCapital(categoria, elemento, catec) : siace::campoDespesaCorrente(catec);
    };
    for (const Mes &mes : {Mes{m.MES1, m.inicio1, m.fim1}, Mes{m.MES2, m.inicio2, m.fim2}}) {
        // Adds all six kinds for each month; limpa later drops kind 1 outside January and, for
        // capital, kind 3 of odd months.
        for (int tipo = 1; tipo <= 6; ++tipo) serie.adiciona(tipo, mes.mes);
        Somas somas;
        Tabela cds;
        m.abreConsulta(QStringLiteral("SELECT C.CATEGORIA, C.GRUPO, SUM(C.%1) AS PREVISTO_MES FROM CRODES C "
                                      "GROUP BY C.CATEGORIA, C.GRUPO")
                           .arg(colunaDoMes(mes.mes)),
                       {}, cds);
        for (; !cds.eof(); cds.proximo()) {
            const QString cat = cds.texto(QStringLiteral("CATEGORIA")), grupo = cds.texto(QStringLiteral("GRUPO"));
            const QString c = capital ? siace::campoDespesaCapitalPrevisao(cat, grupo) : siace::campoDespesaCorrentePrevisao(cat, grupo);
            if (!c.isEmpty()) somas[3][c] += cds.dinheiro(QStringLiteral("PREVISTO_MES"));
        }
        // Reads the appropriations of the month's period from non-extra-budgetary lines, grouped
        // by the parts that make up CATEC.
        m.abreConsulta(QStringLiteral(
                           "SELECT D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, SUM(N.DOTAC) AS DOTAC, "
                           "SUM(N.DOTAC + N.ALTDO) AS ALTDO "
                           "FROM DESPESA_NIVEL(?, ?) N JOIN DESDIS D ON D.FICHA = N.FICHA "
                           "WHERE COALESCE(D.EXTRA, 'N') = 'N' "
                           "GROUP BY D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO"),
                       {Valor(mes.inicio), Valor(mes.fim)}, cds);
        for (; !cds.eof(); cds.proximo()) {
            const QString cat = cds.texto(QStringLiteral("CATEGORIA")).trimmed();
            const QString catec = QStringLiteral("%1.%2.%3.%4").arg(cat, cds.texto(QStringLiteral("GRUPO")).trimmed(),
                                                                    cds.texto(QStringLiteral("MODALIDADE")).trimmed(),
                                                                    cds.texto(QStringLiteral("ELEMENTO")).trimmed());
            const QString c = campo(cat, cds.texto(QStringLiteral("ELEMENTO")), catec);
            if (c.isEmpty()) continue;
            somas[1][c] += cds.dinheiro(QStringLiteral("DOTAC"));
            somas[2][c] += cds.dinheiro(QStringLiteral("ALTDO"));
        }
        // The procedure is read once, each of its rows finding its commitment by key (an inner join may run
        // the procedure again for every commitment of the month). Payables of earlier years (extra-budgetary
        // lines) are no commitment of the year, as in the appropriation part above.
        m.abreConsulta(QStringLiteral(
                           "SELECT P.CATEGORIA, P.ELEMENTO, P.CATEC, SUM(S.EMPENHADO) AS EMPENHADO, "
                           "SUM(S.LIQUIDADO) AS LIQUIDADO, SUM(S.ANULADO) AS ANULADO "
                           "FROM CALCULA_SITUACAO_COM_ANULACAO(?) S LEFT JOIN DESPES P ON P.PKEMP = S.PKEMP "
                           "JOIN DESDIS D ON D.FICHA = P.FICHA "
                           "WHERE P.DATAE BETWEEN ? AND ? AND COALESCE(D.EXTRA, 'N') = 'N' "
                           "GROUP BY P.CATEGORIA, P.ELEMENTO, P.CATEC"),
                       {Valor(mes.fim), Valor(mes.inicio), Valor(mes.fim)}, cds);
        for (; !cds.eof(); cds.proximo()) {
            const QString c = campo(cds.texto(QStringLiteral("CATEGORIA")), cds.texto(QStringLiteral("ELEMENTO")),
                                    cds.texto(QStringLiteral("CATEC")));
            if (c.isEmpty()) continue;
            somas[4][c] += cds.dinheiro(QStringLiteral("EMPENHADO"));
            somas[5][c] += cds.dinheiro(QStringLiteral("LIQUIDADO"));
            // ANULADO is sent with its sign reversed.
            somas[6][c] += cds.dinheiro(QStringLiteral("ANULADO")).negado();
            // Securities bought and loans granted have no line in the monthly forecast: their forecast is
            // what was committed.
            if (c == u"aquisicaoTitulos" || c == u"concEmprestimos") somas[3][c] += cds.dinheiro(QStringLiteral("EMPENHADO"));
        }
        serie.poe(mes.mes, somas);
        // Capital expenditure drops kind 3 of odd months, while current expenditure keeps kind 3
        // in both months.
        serie.limpa(capital);
    }
    serie.grava([&m](const QString &linha) { m.gravaLinha(linha); });
    m.fechaArquivo();
}

// ---- pension fund ------------------------------------------------------------------------------------

const QString FundoPrevidencia = QStringLiteral("E.TIPO = 8 AND E.TIPO_PLANO_PREV = 'P'");

// Names the month's RREO annex 4 document, e.g. 'BIM03_RREO_ANEXO04_SICONFI.XML' for '03'.
QString documentoAnexo4(const QString &mes) { return QStringLiteral("BIM%1_RREO_ANEXO04_SICONFI.XML").arg(mes); }

// Adds the annex rows of a month into the series: `seqs` maps each field to the annex rows it sums.
void somaAnexo(Serie &serie, const QString &mes, Tabela &anexo, const std::vector<std::pair<QString, std::vector<int>>> &seqs,
               const QString &colunaRealizado) {
    // An annex without a SEQ column adds nothing.
    if (!anexo.temCampo(QStringLiteral("SEQ"))) return;
    const auto valor = [&anexo](const QString &coluna) { return anexo.temCampo(coluna) ? anexo.dinheiro(coluna) : Dinheiro(); };
    for (anexo.primeiro(); !anexo.eof(); anexo.proximo()) {
        // A row with a NULL SEQ gets -1, which no list holds, so it is skipped.
        const int64_t seq = anexo.valor(QStringLiteral("SEQ")).nulo() ? -1 : anexo.inteiro(QStringLiteral("SEQ"));
        for (const auto &[campo, lista] : seqs) {
            // A row can feed several fields: SEQ 47 is listed for both outrasDespCorrentes and
            // outrasDespesas, so its amounts go into each.
            if (std::find(lista.begin(), lista.end(), int(seq)) == lista.end()) continue;
            // Kinds 1, 2 and 4 take PREV_INICIAL, PREV_ATUAL and the realised column; acrescenta
            // drops the kind 1 figure when that line was not added.
            serie.acrescenta(1, mes, campo, valor(QStringLiteral("PREV_INICIAL")));
            serie.acrescenta(2, mes, campo, valor(QStringLiteral("PREV_ATUAL")));
            serie.acrescenta(4, mes, campo, valor(colunaRealizado));
        }
    }
}

// Builds RECEITAPREV or DESPESAPREV: annex 4 rows feed most fields, then the pension fund's own
// queries fill the rest. These lines keep their trailing ';' (comFinal).
void geraPrevidencia(TDmSIACE &m, bool receita) {
    const QString nomeArquivo = receita ? QStringLiteral("RECEITAPREV.TXT") : QStringLiteral("DESPESAPREV.TXT");
    // A file not chosen is skipped before the annex check, so it gives no message.
    if (!m.escolhido(nomeArquivo)) return;
    // Without both months' annex the file is not written (a file of an earlier run is left as it is), and
    // the clerk is told which annex is missing and how to produce it.
    QStringList faltam;
    for (const QString &mes : {m.MES1, m.MES2})
        if (!m.documentoExiste(documentoAnexo4(mes))) faltam << documentoAnexo4(mes);
    if (!faltam.isEmpty()) {
        // With one document missing, its month comes from characters 3-4 of its name: 'BIM03_...'
        // gives '03'.
        m.naoGerado(nomeArquivo,
                    QStringLiteral("falta o demonstrativo previdenciário do RREO (Anexo 04) %1 (%2). Realize a impressão em tela do "
                                   "relatório LC101 >> RREO >> ANEXO 04 de cada mês do bimestre e gere o arquivo novamente.")
                        .arg(faltam.size() == 1 ? QStringLiteral("do mês %1").arg(faltam[0].mid(3, 2))
                                                : QStringLiteral("dos meses %1 e %2").arg(m.MES1, m.MES2),
                             faltam.join(QStringLiteral(", "))));
        return;
    }
    // Opened only after both annexes are known to exist.
    if (!m.abreArquivo(nomeArquivo)) return;
    const QStringList leiaute =
        receita ? QStringList{"MES",
                              "contribPat",
                              "contribServAtivo",
                              "contribSerInatPens",
                              "recPatrimoniais",
                              "alienacaoBens",
                              "outrasRecCap",
                              "compPrev",
                              "outrasRec",
                              "TIPO",
                              "contribPatAnterior",
                              "repassesPrev",
                              "receitasPrevIntra",
                              "deducoesreceita",
                              "planoFinRecursosCobertura",
                              "planoFinRepassePagResp",
                              "planoFinRecFormacaoReserva",
                              "planoFinOutrosAportesRPPS",
                              "planoPrevRecCobDefFin",
                              "planoPrevRecCobDefAtuarial",
                              "planoPrevOutrosAportesRPPS"}
                : QStringList{"MES",
                              "despAdmGeral",
                              "despPrevSocial",
                              "despPrevSocInatPens",
                              "outrasDespCorrentes",
                              "despInvestimentos",
                              "despInversoesFinanceiras",
                              "despesasPrevIntra",
                              "despReservaContingencia",
                              "TIPO",
                              "despOutrasReservas",
                              "despCorrentes",
                              "despCapital",
                              "outrosBeneficios",
                              "contPrevidenciaria",
                              "outrasDespesas"};
    // Lists which annex 4 rows, by SEQ, each field sums; fields not listed here come from the
    // queries below or stay zero.
    const std::vector<std::pair<QString, std::vector<int>>> seqs =
        receita ? std::vector<std::pair<QString, std::vector<int>>>{{"contribPat", {11}},
                                                                   {"contribServAtivo", {4, 8}},
                                                                   {"contribSerInatPens", {5, 6, 10}},
                                                                   {"recPatrimoniais", {21}},
                                                                   {"alienacaoBens", {31}},
                                                                   {"outrasRecCap", {33}},
                                                                   {"compPrev", {28}},
                                                                   {"outrasRec", {29}},
                                                                   {"planoFinRecursosCobertura", {111}},
                                                                   {"planoFinRecFormacaoReserva", {112}},
                                                                   {"planoFinOutrosAportesRPPS", {26}},
                                                                   {"planoPrevRecCobDefFin", {57}},
                                                                   {"planoPrevOutrosAportesRPPS", {56}}}
                : std::vector<std::pair<QString, std::vector<int>>>{{"despAdmGeral", {35}},
                                                                   {"despPrevSocial", {38}},
                                                                   {"despPrevSocInatPens", {40, 41, 44, 45}},
                                                                   {"outrasDespCorrentes", {47}},
                                                                   {"despCorrentes", {36}},
                                                                   {"despCapital", {37}},
                                                                   {"outrosBeneficios", {42, 46}},
                                                                   {"contPrevidenciaria", {48}},
                                                                   {"outrasDespesas", {47}}};
    Serie serie(leiaute, true);
    for (const Mes &mes : {Mes{m.MES1, m.inicio1, m.fim1}, Mes{m.MES2, m.inicio2, m.fim2}}) {
        // Adds kind 1 only when the bimester starts in January. No kind 3 is added and limpa is
        // not run, so these files have no forecast lines.
        if (mes.mes == m.MES1 && m.MES1 == u"01") serie.adiciona(1, mes.mes);
        serie.adiciona(2, mes.mes);
        serie.adiciona(4, mes.mes);
        Tabela anexo;
        // The annex was checked above; somaAnexo reads its rows into the month's lines before the
        // month's own sums are put in.
        m.carregaDocumento(documentoAnexo4(mes.mes), anexo);
        somaAnexo(serie, mes.mes, anexo, seqs, receita ? QStringLiteral("PERIODO") : QStringLiteral("EMPENHADO"));

        Somas somas;
        Tabela cds;
        if (receita) {
            // These four fields are set to zero in kinds 1, 2 and 4 before any row adds to them.
            for (int tipo : {1, 2, 4})
                for (const char *c : {"receitasPrevIntra", "planoPrevRecCobDefAtuarial", "deducoesreceita", "planoFinRepassePagResp"})
                    somas[tipo][QString::fromLatin1(c)] = Dinheiro();
            // Reads the revenue of the pension fund's entities only (FundoPrevidencia); the
            // initial budget comes from RECORC, and is zero where there is none.
            m.abreConsulta(QStringLiteral("SELECT D.CODRE, SUM(COALESCE(O.TOTOR, 0)) AS ORCADO, SUM(N.ORCADA_ATUAL) AS ATUALIZADA, "
                                          "SUM(N.MES) AS REALIZADA "
                                          "FROM RECEITA_NIVEL(?, ?) N JOIN RECDIS D ON D.FICHA = N.FICHA "
                                          "LEFT JOIN RECORC O ON O.FICHA = N.FICHA "
                                          "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE COALESCE(D.EXTRA, 'N') <> 'S' AND ")
                               + FundoPrevidencia + QStringLiteral(" GROUP BY D.CODRE"),
                           {Valor(mes.inicio), Valor(mes.fim)}, cds);
            for (; !cds.eof(); cds.proximo()) {
                const QString codre = cds.texto(QStringLiteral("CODRE")).trimmed();
                QString c;
                // Codes starting '7' or '8' are intra-budgetary and '1940' codes go to
                // planoPrevRecCobDefAtuarial; any other code is left to the annex.
                if (codre.startsWith(u'7') || codre.startsWith(u'8')) c = QStringLiteral("receitasPrevIntra");
                else if (codre.startsWith(u"1940")) c = QStringLiteral("planoPrevRecCobDefAtuarial");
                if (c.isEmpty()) continue;
                somas[1][c] += cds.dinheiro(QStringLiteral("ORCADO"));
                somas[2][c] += cds.dinheiro(QStringLiteral("ATUALIZADA"));
                somas[4][c] += cds.dinheiro(QStringLiteral("REALIZADA"));
            }
            m.abreConsulta(QStringLiteral("SELECT N.CODRE_REF, SUM(N.ORCADA_INICIAL) AS ORCADO, SUM(N.ORCADA_ATUAL) AS ATUALIZADA, "
                                          "SUM(N.MES) AS REALIZADA "
                                          "FROM RECEITA_NIVEL_DEDUCOES_TCE(?, ?) N JOIN TABEMPRESA E ON E.EMPRESA = N.EMPRESA WHERE ")
                               + FundoPrevidencia + QStringLiteral(" GROUP BY N.CODRE_REF"),
                           {Valor(mes.inicio), Valor(mes.fim)}, cds);
            for (; !cds.eof(); cds.proximo()) {
                // Only deductions referring to '95' or '97' codes count; they are negated into
                // deducoesreceita.
                if (!siace::deducaoPropria(cds.texto(QStringLiteral("CODRE_REF")))) continue;
                const QString c = QStringLiteral("deducoesreceita");
                somas[1][c] += cds.dinheiro(QStringLiteral("ORCADO")).negado();
                somas[2][c] += cds.dinheiro(QStringLiteral("ATUALIZADA")).negado();
                somas[4][c] += cds.dinheiro(QStringLiteral("REALIZADA")).negado();
            }
            // Sums the month's transfers into the fund's revenue lines of source group '00' under
            // one BALCO_TCED account.
            m.abreConsulta(QStringLiteral("SELECT COALESCE(SUM(T.VALOR), 0) AS VALOR FROM TRANSFENTIDADE T "
                                          "JOIN RECDIS D ON D.FICHA = T.FICHARECEITA "
                                          "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                                          "WHERE D.FONGRUPO = '00' AND T.BALCO_TCED = '451120200' "
                                          "AND T.DTLAN BETWEEN ? AND ? AND ")
                               + FundoPrevidencia,
                           {Valor(mes.inicio), Valor(mes.fim)}, cds);
            // Only kind 4 gets this transfer total; the aggregate always yields a row, which is
            // zero when nothing matches.
            if (!cds.eof()) somas[4][QStringLiteral("planoFinRepassePagResp")] += cds.dinheiro(QStringLiteral("VALOR"));
        } else {
            // Maps each of the three groups the queries select to its field; a group outside them
            // would map to an empty name, which define drops.
            const QHash<QString, QString> porGrupo = {{"4", "despInvestimentos"}, {"5", "despInversoesFinanceiras"}, {"9", "despReservaContingencia"}};
            for (int tipo : {1, 2, 4})
                for (const QString &c : porGrupo) somas[tipo][c] = Dinheiro();
            m.abreConsulta(QStringLiteral("SELECT D.GRUPO, SUM(N.DOTAC) AS DOTAC, SUM(N.DOTAC + N.ALTDO) AS ALTDO "
                                          "FROM DESPESA_NIVEL(?, ?) N JOIN DESDIS D ON D.FICHA = N.FICHA "
                                          "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                                          "WHERE COALESCE(D.EXTRA, 'N') = 'N' AND D.GRUPO IN ('4', '5', '9') AND ")
                               + FundoPrevidencia + QStringLiteral(" GROUP BY D.GRUPO"),
                           {Valor(mes.inicio), Valor(mes.fim)}, cds);
            for (; !cds.eof(); cds.proximo()) {
                const QString c = porGrupo.value(cds.texto(QStringLiteral("GRUPO")).trimmed());
                somas[1][c] += cds.dinheiro(QStringLiteral("DOTAC"));
                somas[2][c] += cds.dinheiro(QStringLiteral("ALTDO"));
            }
            m.abreConsulta(QStringLiteral("SELECT D.GRUPO, SUM(L.VADEM) AS VALOR FROM VIEWLIQ L "
                                          "JOIN DESPES P ON P.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = P.FICHA "
                                          "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                                          "WHERE L.DATAE BETWEEN ? AND ? AND D.GRUPO IN ('4', '5', '9') AND ")
                               + FundoPrevidencia + QStringLiteral(" GROUP BY D.GRUPO"),
                           {Valor(mes.inicio), Valor(mes.fim)}, cds);
            // Liquidations of the month feed kind 4 of the same three fields.
            for (; !cds.eof(); cds.proximo())
                somas[4][porGrupo.value(cds.texto(QStringLiteral("GRUPO")).trimmed())] += cds.dinheiro(QStringLiteral("VALOR"));
        }
        serie.poe(mes.mes, somas);
    }
    serie.grava([&m](const QString &linha) { m.gravaLinha(linha); });
    m.fechaArquivo();
}

} // namespace

// Each public entry point hands itself to the shared builder along with the file's kind and name.
void TDmSIACE::geraDEDUCAORECEITA() { geraReceita(*this, ArquivoReceita::Deducao, QStringLiteral("DEDUCAORECEITA.TXT")); }
void TDmSIACE::geraRECEITAINTRA() { geraReceita(*this, ArquivoReceita::Intra, QStringLiteral("RECEITAINTRA.TXT")); }
void TDmSIACE::geraRECEITACAPITAL() { geraReceita(*this, ArquivoReceita::Capital, QStringLiteral("RECEITACAPITAL.TXT")); }
void TDmSIACE::geraRECEITACORRENTE() { geraReceita(*this, ArquivoReceita::Corrente, QStringLiteral("RECEITACORRENTE.TXT")); }
void TDmSIACE::geraDESPESACORRENTE() { geraDespesa(*this, false, QStringLiteral("DESPESACORRENTE.TXT")); }
void TDmSIACE::geraDESPESACAPITAL() { geraDespesa(*this, true, QStringLiteral("DESPESACAPITAL.TXT")); }
void TDmSIACE::geraRECEITAPREV() { geraPrevidencia(*this, true); }
void TDmSIACE::geraDESPESAPREV() { geraPrevidencia(*this, false); }
