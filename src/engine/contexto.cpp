/*
 * Fills the choice of files from the catalogue and derives the remittance period, the month's
 * first and last day, as dates and as eight-digit day-month-year text; month 13 and 0 leave the
 * dates invalid.
 */
#include "engine/contexto.h"

#include "engine/catalogo.h"

void EscolhasGeracao::escolheTodosOsArquivos() {
    arquivos = tipo ? catalogo::nomesDoTipo(*tipo) : QStringList();
}

void ContextoRemessa::definePeriodo(int anoPeriodo, int mesPeriodo) {
    ano = anoPeriodo;
    mes = mesPeriodo;
    if (mes >= 1 && mes <= 12) {
        inicio = QDate(ano, mes, 1);
        // May 2017: inicio is 2017-05-01, one month on is 2017-06-01, one day back gives
        // 2017-05-31.
        fim = inicio.addMonths(1).addDays(-1);
    } else {
        inicio = fim = QDate();
    }
}

QString ContextoRemessa::textoMes() const {
    return mes == 0 ? QString() : QStringLiteral("%1").arg(mes, 2, 10, QChar(u'0'));
}

QString ContextoRemessa::digitosInicio() const {
    return QStringLiteral("01") + textoMes() + QStringLiteral("%1").arg(ano, 4, 10, QChar(u'0'));
}

QString ContextoRemessa::digitosFim() const {
    // The thirteenth month closes the year: its last day is the 31st.
    const int dia = fim.isValid() ? fim.day() : 31;
    return QStringLiteral("%1").arg(dia, 2, 10, QChar(u'0')) + textoMes() + QStringLiteral("%1").arg(ano, 4, 10, QChar(u'0'));
}
