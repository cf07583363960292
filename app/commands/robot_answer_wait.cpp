/*
 * Defines the error for a robot that stays silent too long and a scope guard for the wait cursor.
 */
#include "commands/robot_answer_wait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace vemo::kairon::pilot_deck {

RobotAnswerTimeout::RobotAnswerTimeout()
    : std::runtime_error(QCoreApplication::translate("QObject", "The robot did not answer in time").toStdString())
{
}

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    // Qt keeps override cursors on a stack, so each guard must restore exactly once.
    QGuiApplication::restoreOverrideCursor();
}

} // namespace vemo::kairon::pilot_deck
