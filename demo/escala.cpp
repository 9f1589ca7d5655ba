/*
 * Fills the year's database with synthetic expense movement at city scale. Each block adds
 * creditors, budget lines and the January–June commitments, each of which may be reinforced,
 * annulled, liquidated, paid by an order with its bank document and split, or reversed.
 * `Gerador::executa` first adds the bank accounts of the chamber and the pension fund in their own
 * transaction. It then disables the expense tables' indexes and writes one transaction per block
 * through statements prepared for that transaction, re-enables the indexes, and then runs the
 * other generators (budget changes, revenue, treasury, bids and so on), timing each step. Every
 * random choice comes from one generator with a fixed seed, so the same number of blocks gives the
 * same rows.
 */
#include "demo/escala.h"

#include "data/dinheiro.h"
#include "data/fb.h"
#include "engine/documento.h"

#include <QDate>
#include <QElapsedTimer>
#include <QVector>
#include <algorithm>
#include <array>
#include <iterator>
#include <random>

namespace demo {

namespace {

// First keys of the generated rows, far above the demo's own.
constexpr int PrimeiroCredor = 10001;
constexpr int PrimeiraFicha = 10001;
constexpr int PrimeiroEmpenho = 1000001;
constexpr int PrimeiraOrdem = 1000001;
// Numbering per entity for commitment and order numbers, while the keys above are shared by all
// entities.
constexpr int PrimeiroNumero = 10001; // commitment and order numbers the user sees, per entity

// Each block thus adds 40 creditors, 10 budget lines and 150 × 5 + 30 = 780 commitments.
constexpr int CredoresPorBloco = 40;
constexpr int EmpenhosPorMes[] = {150, 150, 150, 150, 150, 30}; // January to June

// The ten budget lines of a block: eight of the city hall across its five organs, one of the chamber,
// one of the pension fund; with the source of funds and the bank account (and detail) that pays them.
struct LinhaOrcamento {
    // 1 city hall, 2 chamber, 3 pension fund; the value also indexes the per-entity numbering
    // arrays.
    int entidade;
    const char *orgao, *codlo, *funcao, *subfuncao, *programa, *vingrupo, *conta;
    int contad;
};
// Rows 1–8 are the city hall's, and organs 01–03 appear twice, so they get twice the budget lines.
// The chamber's and pension fund's accounts 2001 and 3001 are the ones `contasDasOutrasEntidades`
// inserts.
constexpr LinhaOrcamento LinhasDoBloco[] = {
    {1, "01", "0201001", "04", "122", "0001", "100", "1001", 1}, {1, "02", "0202001", "04", "122", "0002", "100", "1001", 1},
    {1, "03", "0203001", "12", "361", "0003", "101", "1002", 1}, {1, "04", "0204001", "10", "301", "0004", "102", "1001", 2},
    {1, "05", "0205001", "15", "451", "0005", "100", "1001", 1}, {1, "01", "0201001", "04", "122", "0001", "100", "1001", 1},
    {1, "02", "0202001", "04", "122", "0002", "100", "1001", 1}, {1, "03", "0203001", "12", "361", "0003", "101", "1002", 1},
    {2, "01", "0101001", "01", "031", "0001", "100", "2001", 1}, {3, "01", "0301001", "09", "272", "0006", "100", "3001", 1},
};

// Expense classifications of the demo (TABCATEC), by share of the commitments (per thousand).
struct Elemento {
    const char *categoria, *grupo, *modalidade, *elemento, *desdobro;
    int milesimos;
    const char *descricao;
};
// The shares add up to 100 + 300 + 300 + 145 + 150 + 5 = 1000, which is the range
// `sorteiaElemento` draws from.
constexpr Elemento Elementos[] = {
    {"3", "1", "90", "11", "01", 100, "FOLHA DE PAGAMENTO - CONTRATADOS"},
    {"3", "3", "90", "30", "01", 300, "AQUISIÇÃO DE MATERIAL DE CONSUMO"},
    {"3", "3", "90", "39", "99", 300, "SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
    {"3", "3", "90", "36", "01", 145, "SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"},
    {"4", "4", "90", "51", "01", 150, "OBRAS E INSTALAÇÕES"},
    {"3", "3", "90", "14", "00", 5, "DIÁRIAS DE VIAGEM"}, // synthetic: reported by the checks
};

// Word lists that `um` picks from to build creditor names and addresses.
const char *const Logradouros[] = {"RUA DAS FLORES", "AVENIDA BRASIL", "RUA SÃO JOÃO", "RUA DOS IPÊS", "PRAÇA DA MATRIZ"};
const char *const Nomes[] = {"ANTÔNIO", "MARIA", "JOSÉ", "ANA", "FRANCISCO", "LUCIANA", "CARLOS", "PATRÍCIA"};
const char *const Sobrenomes[] = {"SILVA", "SOUZA", "OLIVEIRA", "SANTOS", "PEREIRA", "COSTA", "RODRIGUES", "ALMEIDA"};
const char *const Ramos[] = {"COMÉRCIO DE MATERIAIS", "CONSTRUTORA", "SERVIÇOS MÉDICOS", "DISTRIBUIDORA", "TRANSPORTES"};

// One generated budget line, kept so that commitments can draw from it and payments can reach its
// account.
struct Dotacao {
    int ficha, entidade;
    QString orgao, codlo, vingrupo;
    QString conta;  // the bank account that pays it
    int contad;
};

struct Credor {
    int codif;
    bool pessoaFisica;
};

// Converts cents to Dinheiro: the integer quotient ESCALA / 100 is the number of scaled units per
// cent.
Dinheiro centavos(int64_t c) { return Dinheiro::deEscalado(c * (Dinheiro::ESCALA / 100)); }

class Gerador {
public:
    // The fixed seed makes every run with the same blocks produce identical rows.
    Gerador(fb::Banco &banco, int ano) : banco_(banco), ano_(ano), sorte_(20170501u) {}

    VolumeMovimento executa(int blocos, const std::function<void(const QString &)> &progresso) {
        QElapsedTimer relogio;
        relogio.start();
        {
            // Committed on its own, before the indexes are turned off and the blocks begin.
            fb::Transacao tr(banco_);
            contasDasOutrasEntidades(tr);
            tr.confirma();
        }
        // The indexes of the nine tables the blocks write are off during bulk insertion and come
        // back at `religa`, after the last block.
        IndicesDesligados indices(banco_, {QStringLiteral("DESFOR"), QStringLiteral("DESDIS"), QStringLiteral("DESPES"),
                                           QStringLiteral("DESSUB"), QStringLiteral("DESCSUB"), QStringLiteral("CHEQORD"),
                                           QStringLiteral("ORDPAG"), QStringLiteral("SUBORD"), QStringLiteral("RATEIO_PAGAMENTO")});
        for (int b = 0; b < blocos; ++b) {
            // `comandos_` points at this block's stack-held statements only while `bloco` runs; it
            // is reset before they are destroyed.
            fb::Transacao tr(banco_);
            Comandos c(tr);
            comandos_ = &c;
            bloco(b);
            comandos_ = nullptr;
            tr.confirma();
            // Reports after every tenth block and after the last; 25 blocks report at 10, 20 and
            // 25.
            if (progresso && ((b + 1) % 10 == 0 || b + 1 == blocos))
                progresso(QStringLiteral("Movimento em escala: bloco %1 de %2 (%3 linhas, %4 s)")
                              .arg(b + 1)
                              .arg(blocos)
                              .arg(v_.linhas)
                              .arg(relogio.elapsed() / 1000.0, 0, 'f', 1));
        }
        indices.religa();
        // The first measurement covers everything since the start. Because `mede` restarts the
        // clock, each later stage reports only its own time.
        mede(progresso, relogio, QStringLiteral("despesa"));
        // Each stage returns the rows it wrote; they are added to the shared total before the
        // stage is timed.
        const auto etapa = [&](const QString &nome, auto &&gera) {
            v_.linhas += gera();
            mede(progresso, relogio, nome);
        };
        etapa(QStringLiteral("alterações orçamentárias"), [&] { return geraAlteracoes(banco_, ano_, blocos); });
        etapa(QStringLiteral("receita"), [&] {
            // Revenue tables' indexes are off only while revenue is generated.
            IndicesDesligados indicesReceita(banco_, {QStringLiteral("RECTAB"), QStringLiteral("RECDIS"), QStringLiteral("RECEIT"),
                                                      QStringLiteral("RECALP")});
            const int64_t linhas = geraReceita(banco_, ano_, blocos, progresso).linhas;
            indicesReceita.religa();
            return linhas;
        });
        etapa(QStringLiteral("tesouraria"), [&] { return geraTesouraria(banco_, ano_, blocos); });
        etapa(QStringLiteral("licitações"), [&] { return geraLicitacoes(banco_, ano_, blocos); });
        etapa(QStringLiteral("razão"), [&] { return geraRazao(banco_, ano_, blocos); });
        etapa(QStringLiteral("contratos"), [&] { return geraContratos(banco_, ano_, blocos); });
        etapa(QStringLiteral("cadastros"), [&] { return geraCadastros(banco_, ano_, blocos); });
        etapa(QStringLiteral("dispensas"), [&] { return geraDispensas(banco_, ano_, blocos); });
        etapa(QStringLiteral("decretos de licitação"), [&] { return geraDecretosLicitacao(banco_, ano_, blocos); });
        etapa(QStringLiteral("pareceres"), [&] { return geraPareceresLicitacao(banco_, ano_, blocos); });
        etapa(QStringLiteral("adesões"), [&] { return geraAdesoes(banco_, ano_, blocos); });
        etapa(QStringLiteral("consórcios"), [&] { return geraConsorcios(banco_, ano_, blocos); });
        etapa(QStringLiteral("dívida consolidada"), [&] { return geraDividaConsolidada(banco_, ano_, blocos); });
        etapa(QStringLiteral("anulações extraorçamentárias"), [&] { return geraAnulacoesExtra(banco_, ano_, blocos); });
        return v_;
    }

private:
    // The time each part of the generation took, for whoever follows the progress.
    static void mede(const std::function<void(const QString &)> &progresso, QElapsedTimer &relogio, const QString &nome) {
        // `restart` returns the ms elapsed and resets the clock in one call.
        if (progresso) progresso(QStringLiteral("Escala: %1 em %2 s").arg(nome).arg(relogio.restart() / 1000.0, 0, 'f', 1));
    }

    // The inserts, prepared once per block's transaction.
    struct Comandos {
        // Fixed column values ('VILA DEMONSTRAÇÃO', 'MG', 'N', '00', 'S') are written inline. The
        // `?` placeholders are bound in order by `insere`.
        explicit Comandos(fb::Transacao &tr)
            : credor(tr, QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, TIPO_PESSOA, CODTIP, ENDERECO, CIDADE, UF, DT_INSERIR)"
                                        " VALUES (?, ?, ?, ?, ?, ?, 'VILA DEMONSTRAÇÃO', 'MG', ?)")),
              dotacao(tr, QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO,"
                                         " PROGRAMA, PROJATIV, FONGRUPO, FONCODIGO, VINGRUPO)"
                                         " VALUES (?, ?, 'N', ?, '00', ?, ?, ?, ?, ?, '1', '01', ?)")),
              empenho(tr, QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, REFORCO, VADEM, FICHA, CATEGORIA,"
                                         " GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CODIF, PRODU, FUNDLEGAL, LICIT, PROCLIC, NUMLIC)"
                                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
              liquidacao(tr, QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, NUMSUBA, DATAE, VADEM, VAPAG, DESCO, CODPER, PRODU)"
                                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
              retencao(tr, QStringLiteral("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (?, ?, ?, ?, 'S')")),
              documento(tr, QStringLiteral("INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (?, ?, ?)")),
              ordem(tr, QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG, ORDPG_ANULA)"
                                       " VALUES (?, ?, ?, ?, 'S', ?, ?, ?, ?)")),
              linhaOrdem(tr, QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, ?)")),
              rateio(tr, QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA,"
                                        " CONTAD, VALOR, DESCO, DTLAN, CHEQN, CHEQORDR, TIPODOCFINAN)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) {}
        fb::Comando credor, dotacao, empenho, liquidacao, retencao, documento, ordem, linhaOrdem, rateio;
    };

    // Both ends are inclusive.
    int sorteia(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(sorte_); }
    // Probability in thousandths: chance(300) is true about 30% of the time.
    bool chance(int milesimos) { return sorteia(1, 1000) <= milesimos; }
    // Uniform pick from a plain array, with its size taken from the array type.
    template <typename T, size_t N> const T &um(const T (&lista)[N]) { return lista[sorteia(0, int(N) - 1)]; }

    // Binds the values to the placeholders in order, runs the statement and counts one row in the
    // total.
    void insere(fb::Comando &cmd, const QVector<Valor> &valores) {
        cmd.ligaTodos(valores);
        cmd.executa();
        ++v_.linhas;
    }

    // The bank accounts of the chamber and of the pension fund (the demo's accounts are the city hall's).
    void contasDasOutrasEntidades(fb::Transacao &tr) {
        fb::Comando conta(tr, QStringLiteral("INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC,"
                                             " NOME_COMPLETO, DTLAN) VALUES (?, ?, ?, ?, '001', '1234-5', ?, ?, ?)"));
        fb::Comando detalhe(tr, QStringLiteral("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONGRUPO, FONCODIGO, VINGRUPO)"
                                               " VALUES (?, 1, '1', '01', '100')"));
        const QDate inicio(ano_, 1, 2);
        // Account codes 2001 and 3001 and detail 1 match the chamber's and pension fund's rows in
        // LinhasDoBloco.
        insere(conta, {"2001", "2001", 2, "111110203", "77001-2", "BANCO DO BRASIL - CÂMARA", inicio});
        insere(detalhe, {"2001"});
        insere(conta, {"3001", "3001", 3, "111110204", "77002-0", "BANCO DO BRASIL - PREVIDÊNCIA", inicio});
        insere(detalhe, {"3001"});
    }

    void bloco(int b) {
        // Creditors and budget lines come first because every commitment draws from `credores_`
        // and `dotacoes_`.
        credores(b);
        dotacoes(b);
        for (int mes = 1; mes <= 6; ++mes)
            for (int i = 0; i < EmpenhosPorMes[mes - 1]; ++i) empenho(mes);
    }

    void credores(int b) {
        for (int i = 0; i < CredoresPorBloco; ++i) {
            // Keys follow the running count, so they never repeat across blocks; the first is
            // 10001.
            const int codif = PrimeiroCredor + int(v_.credores);
            const bool pessoaFisica = chance(300);
            QString documento, nome;
            if (pessoaFisica) {
                // Multiplication and modulo bind before the addition; codif 10001 gives 10001 ×
                // 7919 = 79197919, plus 100000000 = 179197919.
                documento = completaCPF(QString::number(100000000 + codif * 7919 % 800000000));
                nome = QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(um(Nomes)), QString::fromUtf8(um(Sobrenomes)),
                                                     QString::fromUtf8(um(Sobrenomes)));
            } else {
                // Eight zero-padded digits plus "0001"; codif 10001 gives "10010001" followed by
                // "0001".
                documento = completaCNPJ(QStringLiteral("%1").arg(10000000 + codif, 8, 10, QChar(u'0')) + QStringLiteral("0001"));
                nome = QStringLiteral("%1 %2 LTDA").arg(QString::fromUtf8(um(Ramos)), QString::fromUtf8(um(Sobrenomes)));
            }
            // About 0.5% of creditors keep no document, and that is inserted as NULL.
            if (chance(5)) documento.clear(); // a creditor registered without document
            insere(comandos_->credor,
                   {codif, nome, documento.isEmpty() ? Valor() : Valor(documento), pessoaFisica ? "F" : "J",
                    pessoaFisica ? "02" : "01", QStringLiteral("%1, %2").arg(QString::fromUtf8(um(Logradouros))).arg(b % 900 + 10),
                    QDate(ano_, 1, 2)});
            // Generated creditors join the demo's four and can then be drawn by later commitments.
            credores_.push_back({codif, pessoaFisica});
            ++v_.credores;
        }
    }

    void dotacoes(int b) {
        for (int i = 0; i < int(std::size(LinhasDoBloco)); ++i) {
            const LinhaOrcamento &l = LinhasDoBloco[i];
            Dotacao d{PrimeiraFicha + int(v_.dotacoes), l.entidade, QString::fromLatin1(l.orgao), QString::fromLatin1(l.codlo),
                      QString::fromLatin1(l.vingrupo), QString::fromLatin1(l.conta), l.contad};
            const QString acao = QString::number(2001 + (b * 10 + i) % 900);
            insere(comandos_->dotacao,
                   {d.ficha, d.entidade, d.orgao, d.codlo, l.funcao, l.subfuncao, l.programa, acao, d.vingrupo});
            dotacoes_.push_back(d);
            ++v_.dotacoes;
        }
    }

    // Walks the cumulative shares: r = 450 fails 100 (leaving 350), fails 300 (leaving 50) and
    // stops at the third element. The first element is the fallback if no share is reached.
    const Elemento &sorteiaElemento() {
        int r = sorteia(1, 1000);
        for (const Elemento &e : Elementos) {
            if (r <= e.milesimos) return e;
            r -= e.milesimos;
        }
        return Elementos[0];
    }

    // The day is drawn within the month's real length, so February never gets day 30.
    QDate diaDoMes(int mes) { return QDate(ano_, mes, sorteia(1, QDate(ano_, mes, 1).daysInMonth())); }
    // `dias` days after `data`, or an invalid date when that falls after June (not in the half year).
    QDate depois(const QDate &data, int dias) const {
        // Every generated date stays within 1 January to 30 June; callers drop a step when this
        // returns invalid.
        const QDate d = data.addDays(dias);
        return d <= QDate(ano_, 6, 30) ? d : QDate();
    }

    // Indexed by entity 1–3; slot 0 is never used.
    int &numeroEmpenho(int entidade) { return numerosEmpenho_[size_t(entidade)]; }
    int &numeroOrdem(int entidade) { return numerosOrdem_[size_t(entidade)]; }

    void empenho(int mes) {
        // The budget lines of the latest blocks weigh the most, as this year's lines are the busy ones.
        const Dotacao &d = dotacoes_[size_t(std::max(0, int(dotacoes_.size()) - 1 - sorteia(0, 29)))];
        const Elemento &e = sorteiaElemento();
        const Credor &credor = credores_[size_t(sorteia(0, int(credores_.size()) - 1))];
        const int r = sorteia(1, 100);
        // Splits into 70% OR, 10% ES, 10% GL and 10% AD.
        const QString tpem = r <= 70 ? QStringLiteral("OR") : r <= 80 ? QStringLiteral("ES") : r <= 90 ? QStringLiteral("GL") : QStringLiteral("AD");
        // The key is shared by all entities, while the visible number runs per entity from 10001.
        const int pkemp = PrimeiroEmpenho + int(proximoEmpenho_++);
        const QString nempg = QString::number(numeroEmpenho(d.entidade)++);
        const QDate data = diaDoMes(mes);
        // Between 50.00 and 80,000.00.
        const int64_t valor = sorteia(5000, 8000000); // cents
        const QString catec = QStringLiteral("%1.%2.%3.%4.%5").arg(QString::fromLatin1(e.categoria), QString::fromLatin1(e.grupo),
                                                                   QString::fromLatin1(e.modalidade), QString::fromLatin1(e.elemento),
                                                                   QString::fromLatin1(e.desdobro));
        const QString produ = QStringLiteral("%1 - PROCESSO %2/%3").arg(QString::fromUtf8(e.descricao)).arg(pkemp % 100000).arg(ano_);
        Valor fundLegal, licit, proclic, numlic;
        // 20% under a bidding, 3% under a waiver; the remaining 77% leave the four fields NULL.
        const int l = sorteia(1, 100);
        if (l <= 20) {
            fundLegal = Valor("LICITAÇÃO"), licit = Valor("PREGÃO PRESENCIAL"), proclic = Valor("000012/17"), numlic = Valor("12");
        } else if (l <= 23) {
            fundLegal = Valor("DISPENSA"), licit = Valor("OBRA DISPENSA"), proclic = Valor("000020/17"), numlic = Valor("20");
        }
        // Reinforcements and annulments reuse the original's budget line, classification, creditor
        // and bidding fields, and point back to it through PKEMPA.
        const auto insereEmpenho = [&](int chave, const Valor &pkempa, const QString &numero, const QDate &dia, const QString &tipo,
                                       const Valor &reforco, int64_t cents, const QString &descricao) {
            insere(comandos_->empenho,
                   {chave, pkempa, numero, dia, tipo, reforco, centavos(cents), d.ficha, e.categoria, e.grupo, e.modalidade,
                    e.elemento, e.desdobro, catec, credor.codif, descricao, fundLegal, licit, proclic, numlic});
        };
        insereEmpenho(pkemp, Valor(), nempg, data, tpem, Valor(), valor, produ);
        ++v_.empenhos;

        // A fifth of the estimated commitments is reinforced; one in twenty-five commitments is partly annulled.
        if (tpem == u"ES" && chance(200)) {
            const QDate dia = depois(data, sorteia(5, 20));
            if (dia.isValid()) {
                insereEmpenho(PrimeiroEmpenho + int(proximoEmpenho_++), pkemp, nempg, dia, tpem, Valor("S"), valor / 4,
                              QStringLiteral("REFORÇO DO EMPENHO %1").arg(nempg));
                ++v_.reforcos;
            }
        }
        int64_t liquidavel = valor;
        // A 4% partial annulment gets its own number from the entity's sequence and a negative
        // tenth of the value, which is then not liquidated.
        if (chance(40)) {
            const QDate dia = depois(data, sorteia(1, 15));
            if (dia.isValid()) {
                const int64_t anulado = valor / 10;
                insereEmpenho(PrimeiroEmpenho + int(proximoEmpenho_++), pkemp, QString::number(numeroEmpenho(d.entidade)++), dia,
                              QStringLiteral("AN"), Valor(), -anulado, QStringLiteral("ANULAÇÃO PARCIAL; SALDO NÃO UTILIZADO"));
                liquidavel -= anulado;
                ++v_.anulacoesEmpenho;
            }
        }

        // Liquidations: most commitments, the estimated and global ones in two parts.
        if (!chance(920)) return;
        const int partes = (tpem == u"ES" || tpem == u"GL") ? 2 : 1;
        QDate dia = data;
        int numsub = 0;
        for (int p = 0; p < partes; ++p) {
            // Each part follows the previous one by 0–8 days. If a date passes June, the rest is
            // dropped, so an estimated or global commitment may end with only its first part.
            dia = depois(dia, sorteia(0, 8));
            if (!dia.isValid()) return;
            // The last part takes the remainder; 1001 cents split in two gives 500 and 501.
            const int64_t parte = p + 1 < partes ? liquidavel / 2 : liquidavel - (liquidavel / 2) * (partes - 1);
            // `numsub` is passed by reference as `ultimo`. Annulment and reversal rows advance it,
            // so the next part's NUMSUB skips past them and NUMSUB never repeats within a
            // commitment.
            liquidacao(pkemp, nempg, d, ++numsub, dia, parte, numsub);
        }
    }

    void liquidacao(int pkemp, const QString &nempg, const Dotacao &d, int numsub, const QDate &dia, int64_t valor, int &ultimo) {
        // Withholdings (city hall only: its revenue lines receive them): INSS, sometimes ISSQN too.
        int64_t inss = 0, iss = 0;
        // Only the city hall's liquidations above 1,000.00 withhold, with 20% odds. For example,
        // 200000 cents gives INSS 22000 and, 40% of the time, ISSQN 4000, making a discount of
        // 26000.
        if (d.entidade == 1 && valor > 100000 && chance(200)) {
            inss = valor * 11 / 100;
            if (chance(400)) iss = valor * 2 / 100;
        }
        const int64_t desconto = inss + iss;
        // 88% are paid 0–6 days later, as long as that stays within June; otherwise the
        // liquidation remains unpaid.
        const QDate pagamento = chance(880) ? depois(dia, sorteia(0, 6)) : QDate();
        insere(comandos_->liquidacao, {pkemp, numsub, numsub, Valor(), dia, centavos(valor), centavos(pagamento.isValid() ? valor : 0),
                                       centavos(desconto), d.entidade == 1 ? Valor(21) : Valor(), Valor()});
        ++v_.liquidacoes;
        if (inss) { insere(comandos_->retencao, {pkemp, numsub, 1101, centavos(inss)}); ++v_.retencoes; }
        if (iss) { insere(comandos_->retencao, {pkemp, numsub, 1102, centavos(iss)}); ++v_.retencoes; }

        if (!pagamento.isValid()) {
            // One in thirty unpaid liquidations is partly annulled.
            if (chance(33)) {
                const QDate anulacao = depois(dia, sorteia(1, 10));
                if (!anulacao.isValid()) return;
                // The annulment points at the liquidation through NUMSUBA and takes back 30% of
                // its value.
                insere(comandos_->liquidacao, {pkemp, ++ultimo, numsub, numsub, anulacao, centavos(-(valor * 3 / 10)), centavos(0),
                                               centavos(0), d.entidade == 1 ? Valor(21) : Valor(),
                                               QStringLiteral("ANULAÇÃO PARCIAL DA LIQUIDAÇÃO; SERVIÇO NÃO PRESTADO")});
                ++v_.anulacoesLiquidacao;
            }
            return;
        }

        // The payment order, its bank document and the withheld part.
        const int ordpg = PrimeiraOrdem + int(proximaOrdem_++);
        const int seq = numeroOrdem(d.entidade)++;
        // About 2% of the city hall's payments are in cash. They get no bank document and use
        // account 1000, detail 1 and type 99.
        const bool especie = d.entidade == 1 && chance(20); // paid in cash: the cash file's, not the payment files'
        insere(comandos_->ordem, {ordpg, seq, d.entidade, QStringLiteral("PAGAMENTO DO EMPENHO %1").arg(nempg), centavos(valor),
                                  pagamento, pagamento, Valor()});
        insere(comandos_->linhaOrdem, {ordpg, pkemp, numsub});
        ++v_.ordens;
        Valor documento, numero, tipo;
        if (!especie) {
            // Document keys follow the count of documents, not the order key, since cash payments
            // create none.
            const int cheqord = PrimeiraOrdem + int(v_.documentos);
            const int t = sorteia(1, 100);
            // 40% type 2 with a bare number, 45% type 5 "TED…", 15% type 6 "DOC…".
            tipo = Valor(t <= 40 ? "2" : t <= 85 ? "5" : "6");
            numero = Valor((t <= 40 ? QStringLiteral("%1") : t <= 85 ? QStringLiteral("TED%1") : QStringLiteral("DOC%1")).arg(cheqord));
            insere(comandos_->documento, {cheqord, numero, tipo});
            documento = Valor(cheqord);
            ++v_.documentos;
        } else {
            tipo = Valor("99");
        }
        const QString conta = especie ? QStringLiteral("1000") : d.conta;
        const int contad = especie ? 1 : d.contad;
        // The bank row carries the net amount with the discount beside it. A second row labelled
        // "DESCONTO" carries the withheld amount, so together the rows add up to the full value.
        insere(comandos_->rateio, {int(proximoRateio_++), ordpg, seq, pkemp, nempg, numsub, d.entidade, conta, contad,
                                   centavos(valor - desconto), centavos(desconto), pagamento, numero, documento, tipo});
        if (desconto)
            insere(comandos_->rateio, {int(proximoRateio_++), ordpg, seq, pkemp, nempg, numsub, d.entidade, conta, contad,
                                       centavos(desconto), centavos(0), pagamento, "DESCONTO", Valor(), Valor()});

        // One payment in a hundred is returned by the bank and reversed.
        if (!especie && chance(10)) {
            const QDate estorno = depois(pagamento, sorteia(1, 5));
            if (!estorno.isValid()) return;
            const int anula = PrimeiraOrdem + int(proximaOrdem_++);
            const int seqAnula = numeroOrdem(d.entidade)++;
            insere(comandos_->liquidacao, {pkemp, ++ultimo, numsub, numsub, estorno, centavos(0), centavos(-valor), centavos(0),
                                           d.entidade == 1 ? Valor(21) : Valor(), QStringLiteral("PAGAMENTO DEVOLVIDO PELO BANCO")});
            insere(comandos_->ordem, {anula, seqAnula, d.entidade, QStringLiteral("ESTORNO; PAGAMENTO DEVOLVIDO PELO BANCO"),
                                      centavos(-valor), estorno, estorno, ordpg});
            insere(comandos_->linhaOrdem, {anula, pkemp, ultimo});
            insere(comandos_->rateio, {int(proximoRateio_++), anula, seqAnula, pkemp, nempg, ultimo, d.entidade, conta, contad,
                                       centavos(-valor), centavos(0), estorno, Valor(), Valor(), "99"});
            ++v_.estornos;
        }
    }

    fb::Banco &banco_;
    const int ano_;
    std::mt19937 sorte_;
    Comandos *comandos_ = nullptr;
    VolumeMovimento v_;
    // The demo's creditors 1–4 are in the pool from the start, with 3 and 4 as individuals.
    std::vector<Credor> credores_{{1, false}, {2, false}, {3, true}, {4, true}}; // the demo's own creditors
    std::vector<Dotacao> dotacoes_;
    // Split keys start at PrimeiraOrdem; commitment and order keys are offsets added to their own
    // first values.
    int64_t proximoEmpenho_ = 0, proximaOrdem_ = 0, proximoRateio_ = PrimeiraOrdem;
    // Entities 1–3 number from PrimeiroNumero; slot 0 is padding so the entity code can be used as
    // the index.
    std::array<int, 4> numerosEmpenho_{0, PrimeiroNumero, PrimeiroNumero, PrimeiroNumero};
    std::array<int, 4> numerosOrdem_{0, PrimeiroNumero, PrimeiroNumero, PrimeiroNumero};
};

} // namespace

VolumeMovimento geraMovimento(fb::Banco &banco, int ano, int blocos, const std::function<void(const QString &)> &progresso) {
    // Zero or negative blocks write nothing and return an empty volume.
    if (blocos <= 0) return {};
    const VolumeMovimento v = Gerador(banco, ano).executa(blocos, progresso);
    QElapsedTimer relogio;
    relogio.start();
    // Its rows are not added to the returned volume; only the time it took is reported.
    geraRestosNotasFrota(banco, ano, blocos);
    if (progresso) progresso(QStringLiteral("Escala: restos, notas e frota em %1 s").arg(relogio.elapsed() / 1000.0, 0, 'f', 1));
    return v;
}

} // namespace demo
