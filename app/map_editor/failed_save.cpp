#include "map_editor/failed_save.h"

#include "system/util/logger.h"

#include <QCoreApplication>

#include <cstring>

namespace vemo::kairon::pilot_deck {

QString failedSaveText(FileSave outcome)
{
    return QCoreApplication::translate("QObject", outcome == FileSave::notOpened
                                                      ? QT_TRANSLATE_NOOP("QObject", "failed to open output file")
                                                      : QT_TRANSLATE_NOOP("QObject", "failed to write output file"));
}

QString writerFailureText(const std::string& written, int code)
{
    const QString text = QString::fromStdString(written);
    return code != 0 ? text + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code)) : text;
}

void logFailedSave(const system::util::Logger& log, const QString& path, const QString& reason)
{
    log.warn("Saving %s failed: %s", path.toUtf8().constData(), reason.toUtf8().constData());
}

} // namespace vemo::kairon::pilot_deck
