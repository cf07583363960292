/*
 * Filters the tty folder by name pattern, then by whether each entry has a "device" child.
 */
#include "framegrabber/manager/serial_port_listing.h"

#include <QDir>
#include <QFileInfo>

namespace vemo::kairon::pilot_deck {

QStringList listSystemSerialPorts(const QString& sysfsTtyFolder)
{
    const QDir folder(sysfsTtyFolder);
    // Sorted as text, so ttyUSB10 comes before ttyUSB2.
    const QStringList names = folder.entryList({"ttyS*", "ttyUSB*", "ttyACM*"},
                                               QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name);
    QStringList ports;
    for (const QString& name : names) {
        if (QFileInfo::exists(folder.filePath(name + "/device"))) ports << name;
    }
    return ports;
}

} // namespace vemo::kairon::pilot_deck
