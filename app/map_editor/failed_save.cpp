#include "map_editor/failed_save.h"

#include "system/util/logger.h"

#include <cstring>

namespace vemo::kairon::pilot_deck {

QString failedSaveText(FileSave outcome)
{
    return QString::fromLatin1(outcome == FileSave::notOpened ? "failed to open output file"
                                                              : "failed to write output file");
}

QString systemErrorText(int code, const QString& fallback)
{
    return code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : fallback;
}

void logFailedSave(const system::util::Logger& log, const QString& path, const QString& reason)
{
    log.warn("Saving %s failed: %s", path.toUtf8().constData(), reason.toUtf8().constData());
}

} // namespace vemo::kairon::pilot_deck
