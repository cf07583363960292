#include "framegrabber/scanview/scan_mode_text.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {
namespace {

// The names the lidars of this program report, listed for the catalogue.
[[maybe_unused]] const char* const knownNames[] = {
    QT_TRANSLATE_NOOP("LidarScanMode", "Standard"),
    QT_TRANSLATE_NOOP("LidarScanMode", "Express"),
    QT_TRANSLATE_NOOP("LidarScanMode", "Dense"),
    QT_TRANSLATE_NOOP("LidarScanMode", "Boost"),
};

} // namespace

QString scanModeText(const std::string& name)
{
    return QCoreApplication::translate("LidarScanMode", name.c_str());
}

} // namespace vemo::kairon::pilot_deck
