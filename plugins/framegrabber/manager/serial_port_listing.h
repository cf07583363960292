// The serial ports of the computer as names under /dev: every ttyS*, ttyUSB*
// and ttyACM* entry of sysfs that has a device behind it, in name order. Any
// thread; never fails (an unreadable folder lists nothing).
#pragma once

#include <QString>
#include <QStringList>

namespace vemo::kairon::pilot_deck {

QStringList listSystemSerialPorts(const QString& sysfsTtyFolder = QStringLiteral("/sys/class/tty"));

} // namespace vemo::kairon::pilot_deck
