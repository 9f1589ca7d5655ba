#pragma once
// Saving a whole file so that a failure never leaves a short one: the bytes go to a temporary file beside
// the target, which replaces the target only once every byte is written and flushed to disk. On any
// failure (full disk, size limit, no permission) the previous file stays as it was and no temporary
// file is left.
//
// Why not QSaveFile's buffered write alone: on a short final flush (a full disk) Qt 6.4 still commits
// the temporary file, so a settings or log file cut at a buffer's size replaced the whole one. Here the
// file is written unbuffered and every write is counted.

#include <QByteArray>
#include <QString>

// True when `caminho` now holds exactly `dados`; false with the reason in `erro` (the operating
// system's text) when it still holds what it held before.
bool gravaArquivoInteiro(const QString &caminho, const QByteArray &dados, QString &erro);

// The bytes of a whole file; a file that cannot be opened or read throws std::runtime_error naming it
// (Portuguese, for the clerk).
QByteArray leArquivoInteiro(const QString &caminho);
