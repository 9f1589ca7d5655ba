#pragma once
// The choices of the demo's monthly remittance of May of the city hall (entity 1, municipality 1338) on
// the generation screen, as a clerk makes them: shared by the GUI tests, the screen captures and the
// responsiveness measurement.

#include "app/geracao.h"
#include "engine/listas.h"

#include <QComboBox>
#include <QLineEdit>

inline void escolheMensalDeMaio(TFRM_GERA2017 &t, const QString &pasta) {
    t.findChild<QComboBox *>(QStringLiteral("comboMUN"))->setCurrentIndex(0);
    t.findChild<QLineEdit *>(QStringLiteral("edEntidade"))->setText(QStringLiteral("1"));
    t.consultaEntidade();
    t.findChild<QComboBox *>(QStringLiteral("comboMES"))->setCurrentIndex(4);
    t.findChild<QComboBox *>(QStringLiteral("comboTIPO"))
        ->setCurrentIndex(listas::posicaoDoTipo(listas::TipoGeracao::AcompanhamentoMensal));
    t.mudaTipo();
    t.findChild<QLineEdit *>(QStringLiteral("edPasta"))->setText(pasta);
}
