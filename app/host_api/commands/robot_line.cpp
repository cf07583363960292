/*
 * Words a robot for a message box, from its id and its name.
 */
#include "host_api/commands/robot_line.h"

#include "host_api/services/i_robot.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {

QString robotShownName(const IRobot& robot)
{
    const QString id = QString::fromStdString(robot.getId());
    const QString name = QString::fromStdString(robot.getName());
    // Both places are filled by one arg call, so a name that itself contains "%2" is shown as it
    // is.
    return name.isEmpty() || name == id ? id : QStringLiteral("%1 (%2)").arg(name, id);
}

QString robotLine(const IRobot& robot)
{
    return QCoreApplication::translate("QObject", "Robot: %1").arg(robotShownName(robot));
}

} // namespace vemo::kairon::pilot_deck
