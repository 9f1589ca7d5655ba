// The budget changes of a larger municipality, on top of the scaled movement: the allocations of the
// blocks take an initial amount and a classification and their budget lines (so that the monthly
// schedule spreads over them); each block passes one law that changes the budget (two articles) in one of
// the first six months, one block in five a law that authorises changes, and each month three decrees
// that add to four of the block's city-hall allocations and reduce four others. Deterministic: everything
// follows from the block and allocation numbers.

#include "demo/escala.h"

#include "data/dinheiro.h"
#include "data/fb.h"
#include "data/valor.h"

#include <QDate>
#include <QVector>
#include <iterator>

namespace demo {

namespace {

struct Classificacao {
    const char *categoria, *grupo, *modalidade, *elemento, *desdobro;
};
constexpr Classificacao Classificacoes[] = {
    {"3", "1", "90", "11", "01"}, {"3", "3", "90", "30", "01"}, {"3", "3", "90", "39", "99"},
    {"3", "3", "90", "36", "01"}, {"4", "4", "90", "51", "01"},
};
const char *const TiposDecreto[] = {"01", "02", "09"};

Dinheiro reais(int64_t r) { return Dinheiro::deInteiro(r); }

struct Dotacao {
    int ficha, entidade;
    QString orgao, codlo;
};

} // namespace

int64_t geraAlteracoes(fb::Banco &banco, int ano, int blocos) {
    if (blocos <= 0) return 0;
    int64_t linhas = 0;
    fb::Transacao tr(banco);

    // The allocations of the blocks, ten per block in the order they were made.
    QVector<Dotacao> dotacoes;
    {
        fb::Comando c(tr, QStringLiteral("SELECT FICHA, EMPRESA, ORGAO, CODLO FROM DESDIS WHERE FICHA BETWEEN 10001 AND ? ORDER BY FICHA"));
        c.ligaTodos({10000 + blocos * 10});
        c.abre();
        while (c.proximo())
            dotacoes.append({int(c.coluna(0).inteiro()), int(c.coluna(1).inteiro()), c.coluna(2).texto(), c.coluna(3).texto()});
    }

    fb::Comando dotacao(tr, QStringLiteral("UPDATE DESDIS SET DOTAC = ?, CATEGORIA = ?, GRUPO = ?, MODALIDADE = ?, ELEMENTO = ?,"
                                           " DESDOBRO = ? WHERE FICHA = ?"));
    fb::Comando linha(tr, QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CATEGORIA, GRUPO,"
                                         " MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, FONGRUPO, FONCODIGO, VINGRUPO)"
                                         " SELECT FICHA, EMPRESA, SUBSTRING(CODLO FROM 1 FOR 2), ORGAO, UNIDADE, CODLO, CATEGORIA, GRUPO,"
                                         " MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, FONGRUPO, FONCODIGO, VINGRUPO FROM DESDIS d WHERE d.FICHA = ?"
                                         " AND NOT EXISTS (SELECT 1 FROM DESORC o WHERE o.FICHA = d.FICHA)"));
    for (const Dotacao &d : dotacoes) {
        const Classificacao &c = Classificacoes[d.ficha % int(std::size(Classificacoes))];
        dotacao.ligaTodos({reais(12000 + (d.ficha % 97) * 1200), c.categoria, c.grupo, c.modalidade, c.elemento, c.desdobro, d.ficha});
        dotacao.executa();
        linha.ligaTodos({d.ficha});
        linha.executa();
        linhas += 2;
    }

    fb::Comando lei(tr, QStringLiteral("INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA,"
                                       " VL_AUTORIZADO, AUTPERC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    fb::Comando decreto(tr, QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES (?, ?, ?, ?, ?)"));
    fb::Comando movimento(tr, QStringLiteral("INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (?, ?, ?, ?, ?, ?)"));
    int codigoLei = 100001, codigoMovimento = 100001;

    for (int b = 0; b < blocos && (b + 1) * 10 <= int(dotacoes.size()); ++b) {
        // The block's city-hall allocations (the first eight of its ten).
        const Dotacao *daPrefeitura = dotacoes.constData() + b * 10;
        const QString numeroLei = QString::number(5000 + b);
        const QDate dataLei(ano, b % 6 + 1, 2);
        lei.ligaTodos({codigoLei++, numeroLei, dataLei, "LAO", "1", "1",
                       QStringLiteral("Autoriza a abertura de créditos suplementares; bloco %1.").arg(b + 1), reais(200000), Valor()});
        lei.executa();
        lei.ligaTodos({codigoLei++, numeroLei, dataLei, "LAO", "2", "2",
                       QStringLiteral("Autoriza a abertura de crédito especial; bloco %1.").arg(b + 1), reais(50000), Valor()});
        lei.executa();
        linhas += 2;
        if (b % 5 == 0) {
            lei.ligaTodos({codigoLei++, QString::number(8000 + b), QDate(ano, b % 6 + 1, 3), "AOP", "1", "3",
                           QStringLiteral("Altera o limite para abertura de créditos suplementares."), Valor(), reais(10 + b % 10)});
            lei.executa();
            ++linhas;
        }

        for (int mes = 1; mes <= 6; ++mes) {
            for (int k = 0; k < 3; ++k) {
                const QString numero = QString::number(100000 + (b * 6 + mes - 1) * 3 + k);
                const QDate data(ano, mes, 5 + k * 8);
                decreto.ligaTodos({numero, data, TiposDecreto[(b + k) % 3], numeroLei, dataLei});
                decreto.executa();
                ++linhas;
                for (int i = 0; i < 4; ++i) {
                    const int64_t valor = 1000 + ((b * 31 + mes * 7 + k * 3 + i) % 50) * 100;
                    movimento.ligaTodos({codigoMovimento++, numero, daPrefeitura[(i + k) % 8].ficha, data, reais(valor), 1 + (i + mes) % 4});
                    movimento.executa();
                    movimento.ligaTodos({codigoMovimento++, numero, daPrefeitura[(i + k + 4) % 8].ficha, data, reais(-valor), 3});
                    movimento.executa();
                    linhas += 2;
                }
            }
        }
    }
    tr.confirma();
    return linhas;
}

} // namespace demo
