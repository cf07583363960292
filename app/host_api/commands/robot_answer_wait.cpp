#include "host_api/commands/robot_answer_wait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace vemo::kairon::pilot_deck {

RobotAnswerTimeout::RobotAnswerTimeout()
    : TranslatedError(QCoreApplication::translate("QObject", "The robot did not answer in time"))
{
}

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace vemo::kairon::pilot_deck
