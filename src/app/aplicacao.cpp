/*
 * Turns any exception that escapes an event handler into one Portuguese message box, and builds
 * the modal message boxes the screens use. notify wraps QApplication::notify, and mostraErro
 * handles what it catches. mostraErro maps the exception through traduzErro, may show the result
 * with caixaMensagem, and may then ask the database module to reconnect. caixaMensagem is the only
 * place here that builds a box, so setting interceptaMensagens diverts every box, including those
 * raised through MensageiroCaixa.
 */
#include "app/aplicacao.h"

#include "data/tdm.h"
#include "engine/erros.h"

#include <QMessageBox>
#include <QPushButton>

AplicacaoSicom::AplicacaoSicom(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("sicom-gui"));
}

// Returning false after the box tells Qt the event was not handled; the exception stops here, so
// the event loop keeps running.
bool AplicacaoSicom::notify(QObject *receptor, QEvent *evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        mostraErro(std::current_exception(), activeWindow());
        return false;
    }
}

void AplicacaoSicom::mostraErro(std::exception_ptr erro, QWidget *pai) {
    const AvisoErro aviso = traduzErro(ErroCapturado::deExcecao(erro));
    // A translation with mostrar false drops the error silently: no box and no reconnection
    // attempt.
    if (!aviso.mostrar) return;
    caixaMensagem(pai, aviso.titulo, aviso.texto, aviso.icone);
    // temInstancia is checked first so instancia() is only reached when a module exists; a failing
    // reconnection is swallowed because this already runs inside the error handler.
    if (aviso.reconectar && TDM::temInstancia()) {
        try {
            TDM::instancia().reconecta();
        } catch (...) {
            // The next statement reports the connection again.
        }
    }
}

std::function<BotaoMensagem(const QString &, const QString &, TipoMensagem, BotoesMensagem)> interceptaMensagens;

BotaoMensagem caixaMensagem(QWidget *pai, const QString &titulo, const QString &texto, TipoMensagem tipo,
                            BotoesMensagem botoes, BotaoMensagem padrao) {
    // With an interceptor set, no widget is built and its answer is returned unchanged; `pai` and
    // `padrao` are not passed to it.
    if (interceptaMensagens) return interceptaMensagens(titulo, texto, tipo, botoes);
    QMessageBox caixa(pai);
    caixa.setWindowTitle(titulo);
    caixa.setText(texto);
    switch (tipo) {
    case TipoMensagem::Advertencia: caixa.setIcon(QMessageBox::Warning); break;
    case TipoMensagem::Erro: caixa.setIcon(QMessageBox::Critical); break;
    case TipoMensagem::Informacao: caixa.setIcon(QMessageBox::Information); break;
    case TipoMensagem::Confirmacao: caixa.setIcon(QMessageBox::Question); break;
    }
    // Only SimNao gets two buttons; any other value falls through to a single OK box that reports
    // Ok. Anything but a click on `sim`, including a box closed without a click, counts as Nao.
    if (botoes == BotoesMensagem::SimNao) {
        QPushButton *sim = caixa.addButton(textoPTBR(TextoPadrao::BotaoSim), QMessageBox::YesRole);
        QPushButton *nao = caixa.addButton(textoPTBR(TextoPadrao::BotaoNao), QMessageBox::NoRole);
        caixa.setDefaultButton(padrao == BotaoMensagem::Sim ? sim : nao);
        caixa.exec();
        return caixa.clickedButton() == sim ? BotaoMensagem::Sim : BotaoMensagem::Nao;
    }
    caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    caixa.exec();
    return BotaoMensagem::Ok;
}

// `padrao` keeps its default Ok, which is not Sim, so a Sim/Não question asked through this path
// has Não as its default button.
BotaoMensagem MensageiroCaixa::mostraMensagem(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes) {
    return caixaMensagem(pai_, QStringLiteral("Atenção"), texto, tipo, botoes);
}
