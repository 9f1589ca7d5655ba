#pragma once
// TelaGravador: a Tela for tests. It keeps what a screen would show (labels, progress bars, the file list
// rows, the SQL tab, the log tab's file filter, whether a run is on, the messages shown) and a readable
// trace of every call, so a test of a file routine or of a whole run can look at what the operator would
// have seen.

#include "engine/tela.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>

class TelaGravador : public Tela {
public:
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
    struct EstadoBarra {
        int feito = 0;
        int total = 0;
    };
    struct Mensagem {
        QString texto;
        TipoMensagem tipo;
    };

    std::map<Rotulo, QString> textos;
    std::map<Barra, EstadoBarra> barras;
    QStringList sql;                 // the SQL tab
    QStringList arquivosComEntradas; // the log tab's file filter ("TODOS" first)
    bool executando = false;
    QList<LinhaArquivo> linhasArquivos;
    QList<Mensagem> mensagens;
    BotaoMensagem resposta = BotaoMensagem::Sim; // answer to Yes/No questions
    int atualizacoes = 0;
    QStringList chamadas; // trace, one line per call, e.g. "rotulo arquivoAtual = Gerando ..."

    const LinhaArquivo *linhaArquivo(const QString &arquivo) const {
        for (const LinhaArquivo &l : linhasArquivos)
            if (l.arquivo == arquivo) return &l;
        return nullptr;
    }
    EstadoBarra barra(Barra b) const {
        auto it = barras.find(b);
        return it == barras.end() ? EstadoBarra{} : it->second;
    }
    QString texto(Rotulo r) const {
        auto it = textos.find(r);
        return it == textos.end() ? QString() : it->second;
    }

    // --- Tela -------------------------------------------------------------------------------------
    BotaoMensagem mostraMensagem(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes) override {
        mensagens.append({texto, tipo});
        chamadas << QStringLiteral("mensagem %1").arg(texto);
        return botoes == BotoesMensagem::Ok ? BotaoMensagem::Ok : resposta;
    }
    void atualizaTela() override { ++atualizacoes; }
    void defineRotulo(Rotulo r, const QString &t) override {
        textos[r] = t;
        chamadas << QStringLiteral("rotulo %1 = %2").arg(nomeRotulo(r), t);
    }
    void defineBarra(Barra b, int feito, int total) override {
        barras[b] = {feito, total};
        // The records bar moves on every row: only its state is kept, the trace would grow with the data.
        if (b != Barra::Registros) chamadas << QStringLiteral("barra %1 = %2/%3").arg(nomeBarra(b)).arg(feito).arg(total);
    }
    void defineExecutando(bool e) override {
        executando = e;
        chamadas << QStringLiteral("executando = %1").arg(e);
    }
    void insereLinhaSql(const QString &linha) override { sql << linha; }
    void limpaSql() override { sql.clear(); }
    void reiniciaArquivosComEntradas() override {
        arquivosComEntradas = QStringList{QStringLiteral("TODOS")};
        chamadas << QStringLiteral("log: arquivos = TODOS");
    }
    void insereArquivoComEntradas(const QString &arquivo) override {
        arquivosComEntradas << arquivo;
        chamadas << QStringLiteral("log: arquivo + %1").arg(arquivo);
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
