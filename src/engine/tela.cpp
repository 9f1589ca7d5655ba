#include "engine/tela.h"

QString nomeControle(TTela controle) {
    switch (controle) {
    case TTela::lblErros: return QStringLiteral("lblErros");
    case TTela::lblAmbTeste: return QStringLiteral("lblAmbTeste");
    case TTela::comboXML: return QStringLiteral("comboXML");
    case TTela::progTotal: return QStringLiteral("progTotal");
    case TTela::progParcial: return QStringLiteral("progParcial");
    case TTela::LstArqs: return QStringLiteral("LstArqs");
    case TTela::iLst: return QStringLiteral("iLst");
    case TTela::lblArqAtual: return QStringLiteral("lblArqAtual");
    case TTela::lblRegAtual: return QStringLiteral("lblRegAtual");
    case TTela::checkTXT: return QStringLiteral("checkTXT");
    case TTela::ckZipar: return QStringLiteral("ckZipar");
    case TTela::comboTIPO: return QStringLiteral("comboTIPO");
    case TTela::comboMUN: return QStringLiteral("comboMUN");
    case TTela::edPasta: return QStringLiteral("edPasta");
    case TTela::comboLRF: return QStringLiteral("comboLRF");
    case TTela::comboMES: return QStringLiteral("comboMES");
    case TTela::btnConfirma: return QStringLiteral("btnConfirma");
    case TTela::btnFechar: return QStringLiteral("btnFechar");
    case TTela::Memo1: return QStringLiteral("Memo1");
    case TTela::chLicitacao: return QStringLiteral("chLicitacao");
    }
    return QString();
}

Valor Tela::comandoRotulo(QAnyStringView comando, TTela controle, const Valor &valor) {
    if (comando == u"TEXTO") defineTexto(controle, valor.texto());
    else if (comando == u"MOSTRAR") defineVisivel(controle, valor.logico());
    return Valor();
}

Valor Tela::comandoCombo(QAnyStringView comando, TTela controle, const Valor &valor) {
    if (comando == u"INSERIR_ITEM") {
        insereItem(controle, valor.texto());
    } else if (comando == u"INICIAR") {
        limpa(controle);
        insereItem(controle, QStringLiteral("TODOS"));
        selecionaItem(controle, 0);
    } else if (comando == u"PEGA_TEXTO") {
        return Valor(textoAtual(controle));
    } else if (comando == u"PEGA_INDEX") {
        return Valor(indiceAtual(controle));
    }
    return Valor();
}

Valor Tela::comandoBotao(QAnyStringView comando, TTela controle, const Valor &valor) {
    if (comando == u"TEXTO") defineTexto(controle, valor.texto());
    else if (comando == u"ATIVAR") defineAtivo(controle, valor.logico());
    return Valor();
}

Valor Tela::comandoLista(QAnyStringView comando, TTela controle, const Valor &valor) {
    if (comando == u"CONTAGEM") return Valor(quantidadeItens(controle));
    if (comando == u"PEGA_TEXTO") return Valor(textoItem(controle, static_cast<int>(valor.inteiro())));
    return Valor();
}

Valor Tela::comandoMemo(QAnyStringView comando, TTela controle, const Valor &valor) {
    if (comando == u"INSERE_LINHA") insereItem(controle, valor.texto());
    else if (comando == u"LIMPAR") limpa(controle);
    return Valor();
}

void Tela::avancaBarra(TTela barra, int feito, bool passo, int total) {
    auto [f, t] = estadoBarra(barra);
    if (passo) {
        ++f;
    } else {
        if (total != -99) t = total;
        if (feito == -1) f = t;
        else if (feito != -99) f = feito;
    }
    defineBarra(barra, f, t);
}
