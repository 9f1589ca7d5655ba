// The validation log of a run: every data problem a file routine finds becomes one entry of CdsLog, counted
// on the screen and listed in the log tab's file filter. An entry never stops the file: the record is still
// written, and the file list shows what the court will reject.

#include "engine/gerador.h"

#include <QDate>
#include <QTime>

namespace {

const int MaximoTabelasFiltro = 500;

} // namespace

QList<DefinicaoCampo> TdmGera2017::camposCdsLog() {
    return {
        {QStringLiteral("STATUS"), TipoCampo::Texto, 11, 0},
        {QStringLiteral("ARQUIVO"), TipoCampo::Texto, 50, 0},
        {QStringLiteral("TIPOARQUIVO"), TipoCampo::Texto, 150, 0},
        {QStringLiteral("REGISTRO"), TipoCampo::Inteiro, 0, 0},
        {QStringLiteral("DESCRICAO"), TipoCampo::Texto, 5000, 0},
        {QStringLiteral("RESOLVER"), TipoCampo::Texto, 5000, 0},
        {QStringLiteral("DATA"), TipoCampo::Data, 0, 0},
        {QStringLiteral("HORA"), TipoCampo::Hora, 0, 0},
    };
}

void TdmGera2017::registraErro(const QString &rotulo, const QString &problema, bool advertencia, const QString &resolver) {
    if (Para) return;
    if (advertencia) {
        TipoERRO = QStringLiteral("ADVERTENCIA");
    } else {
        ++ErrosGeral;
        ++QtdErros;
        TipoERRO = QStringLiteral("ERRO");
        tela_.comandoRotulo("TEXTO", TTela::lblErros,
                            QString::number(ErrosGeral) + (ErrosGeral > 1 ? QStringLiteral(" Erros Encontrados.")
                                                                          : QStringLiteral(" Erro Encontrado.")));
    }
    if (!ErrosTabelas.contains(NomeARQ) && ErrosTabelas.size() < MaximoTabelasFiltro) {
        ErrosTabelas << NomeARQ;
        tela_.comandoCombo("INSERIR_ITEM", TTela::comboXML, NomeARQ);
    }
    tela_.atualizaTela();
    if (CdsLog.campos().isEmpty()) CdsLog.defineCampos(camposCdsLog());
    CdsLog.anexa();
    CdsLog.define(0, TipoERRO);
    CdsLog.define(1, NomeARQ);
    CdsLog.define(2, rotulo);
    CdsLog.define(3, int64_t(SeqLINHA));
    CdsLog.define(4, problema);
    CdsLog.define(5, resolver);
    CdsLog.define(6, QDate::currentDate());
    CdsLog.define(7, QTime::currentTime());
    tela_.atualizaTela();
}

void registraCamposForaDaLargura(TdmGera2017 &gerador, const Registro &registro) {
    for (const Registro::CampoForaDaLargura &c : registro.foraDaLargura())
        gerador.registraErro(QStringLiteral("CAMPO %1 DO REGISTRO %2").arg(c.campo).arg(registro.tipo()),
                             QStringLiteral("O VALOR %1 NÃO CABE NAS %2 POSIÇÕES DO CAMPO. FOI GRAVADO POR INTEIRO, SEM CORTE, "
                                            "E O TRIBUNAL RECUSARÁ O REGISTRO.")
                                 .arg(c.valor)
                                 .arg(c.largura),
                             false, QStringLiteral("VERIFICAR O VALOR NA ORIGEM (LANÇAMENTO, DOTAÇÃO OU PREVISÃO) E CORRIGI-LO."));
}
