#pragma once
// TelaGravador: a Tela for tests. It keeps the state a screen would show (labels, buttons, combo items,
// the check-list of files, check boxes, the SQL tab, progress bars, the file list rows, the messages
// shown) and a readable trace of every call, so a test of a file routine or of a whole run can look at
// what the operator would have seen.

#include "engine/tela.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>

class TelaGravador : public Tela {
public:
    struct ItemLista {
        QString texto;
        bool marcado = true;
    };
    struct LinhaArquivo {
        QString arquivo;   // caption ("IDE.CSV")
        int imagem = -1;   // state image
        QStringList subitens; // "Tipo de Arquivo", "Linhas", "Data", "Tamanho", "Status"
        QString tipo() const { return subitens.value(0); }
        QString linhas() const { return subitens.value(1); }
        QString data() const { return subitens.value(2); }
        QString tamanho() const { return subitens.value(3); }
        QString status() const { return subitens.value(4); }
    };
    struct Barra {
        int feito = 0;
        int total = 0;
    };
    struct Mensagem {
        QString texto;
        TipoMensagem tipo;
    };

    // Check-list of the files of the kind (checkTXT) and check boxes (ckZipar, chLicitacao...).
    QList<ItemLista> itensArquivos;
    std::map<TTela, bool> caixas;
    // State shown.
    std::map<TTela, QString> textos;
    std::map<TTela, bool> visiveis;
    std::map<TTela, bool> ativos;
    std::map<TTela, QStringList> itens;   // combo items and memo lines
    std::map<TTela, int> selecionados;
    std::map<TTela, Barra> barras;
    QList<LinhaArquivo> linhasArquivos;
    QList<Mensagem> mensagens;
    BotaoMensagem resposta = BotaoMensagem::Sim; // answer to Yes/No questions
    int atualizacoes = 0;
    QStringList chamadas; // trace, one line per call, e.g. "texto lblArqAtual = Gerando ..."

    // Fills the check-list: every item checked unless listed in `desmarcados` (by its first four characters).
    void defineArquivos(const QStringList &textosItens, const QStringList &desmarcados = {}) {
        itensArquivos.clear();
        for (const QString &t : textosItens) itensArquivos.append({t, !desmarcados.contains(t.left(4))});
    }
    const LinhaArquivo *linhaArquivo(const QString &arquivo) const {
        for (const LinhaArquivo &l : linhasArquivos)
            if (l.arquivo == arquivo) return &l;
        return nullptr;
    }
    Barra barra(TTela b) const {
        auto it = barras.find(b);
        return it == barras.end() ? Barra{} : it->second;
    }
    QString texto(TTela c) const {
        auto it = textos.find(c);
        return it == textos.end() ? QString() : it->second;
    }
    QStringList itensDe(TTela c) const {
        auto it = itens.find(c);
        return it == itens.end() ? QStringList() : it->second;
    }

    // --- Tela -------------------------------------------------------------------------------------
    BotaoMensagem mostraMensagem(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes) override {
        mensagens.append({texto, tipo});
        chamadas << QStringLiteral("mensagem %1").arg(texto);
        return botoes == BotoesMensagem::Ok ? BotaoMensagem::Ok : resposta;
    }
    bool itemMarcado(TTela, int posicao) const override {
        return posicao >= 0 && posicao < itensArquivos.size() && itensArquivos[posicao].marcado;
    }
    bool caixaMarcada(TTela caixa) const override {
        auto it = caixas.find(caixa);
        return it != caixas.end() && it->second;
    }
    void atualizaTela() override { ++atualizacoes; }

    void defineTexto(TTela c, const QString &t) override {
        textos[c] = t;
        chamadas << QStringLiteral("texto %1 = %2").arg(nomeControle(c), t);
    }
    void defineVisivel(TTela c, bool v) override {
        visiveis[c] = v;
        chamadas << QStringLiteral("visivel %1 = %2").arg(nomeControle(c)).arg(v);
    }
    void defineAtivo(TTela c, bool v) override {
        ativos[c] = v;
        chamadas << QStringLiteral("ativo %1 = %2").arg(nomeControle(c)).arg(v);
    }
    void insereItem(TTela c, const QString &t) override {
        itens[c] << t;
        chamadas << QStringLiteral("item %1 + %2").arg(nomeControle(c), t);
    }
    void limpa(TTela c) override {
        itens[c].clear();
        selecionados[c] = -1;
        chamadas << QStringLiteral("limpa %1").arg(nomeControle(c));
    }
    void selecionaItem(TTela c, int posicao) override {
        selecionados[c] = posicao;
        chamadas << QStringLiteral("seleciona %1 = %2").arg(nomeControle(c)).arg(posicao);
    }
    QString textoAtual(TTela c) const override {
        const int i = indiceAtual(c);
        return i >= 0 ? itensDe(c).value(i) : QString();
    }
    int indiceAtual(TTela c) const override {
        auto it = selecionados.find(c);
        return it == selecionados.end() ? -1 : it->second;
    }
    int quantidadeItens(TTela) const override { return static_cast<int>(itensArquivos.size()); }
    QString textoItem(TTela, int posicao) const override {
        return posicao >= 0 && posicao < itensArquivos.size() ? itensArquivos[posicao].texto : QString();
    }
    std::pair<int, int> estadoBarra(TTela b) const override {
        const Barra x = barra(b);
        return {x.feito, x.total};
    }
    void defineBarra(TTela b, int feito, int total) override {
        barras[b] = {feito, total};
        // The records bar moves on every row: only its state is kept, the trace would grow with the data.
        if (b != TTela::progParcial)
            chamadas << QStringLiteral("barra %1 = %2/%3").arg(nomeControle(b)).arg(feito).arg(total);
    }

    void adicionaLinhaArquivo(const QString &arquivo, int imagem, const QString &tipo) override {
        linhasArquivos.append({arquivo, imagem, {tipo}});
        chamadas << QStringLiteral("lista + %1 [%2] %3").arg(arquivo).arg(imagem).arg(tipo);
    }
    void completaLinhaArquivo(const QString &linhas, const QString &data, const QString &tamanho,
                              const QString &status, int imagem) override {
        if (linhasArquivos.isEmpty()) {
            chamadas << QStringLiteral("lista: completa sem linha");
            return;
        }
        LinhaArquivo &l = linhasArquivos.last();
        l.subitens = QStringList{l.tipo(), linhas, data, tamanho, status};
        l.imagem = imagem;
        chamadas << QStringLiteral("lista = %1 %2 %3 %4 %5 [%6]").arg(l.arquivo, linhas, data, tamanho, status).arg(imagem);
    }
    void limpaListaArquivos() override {
        linhasArquivos.clear();
        chamadas << QStringLiteral("lista limpa");
    }
    void rolaListaArquivos() override { chamadas << QStringLiteral("lista rola"); }
};
