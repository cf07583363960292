/*
 * Words the time-out of an awaited answer and pairs the setting of the wait cursor with its
 * restoring.
 */
#include "host_api/commands/robot_answer_wait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace vemo::kairon::pilot_deck {

RobotAnswerTimeout::RobotAnswerTimeout()
    : TranslatedError(QCoreApplication::translate("QObject", "The robot did not answer in time"))
{
}

FailureText changeFailureText(const std::exception& error)
{
    // Told apart by type before failureText is asked, since only here may the change still happen.
    if (dynamic_cast<const RobotAnswerTimeout*>(&error))
        return {QCoreApplication::translate("QObject",
                                            "The robot did not answer in time. The change may still take effect."),
                {}};
    return failureText(error);
}

WaitCursor::WaitCursor()
{
    // Qt keeps override cursors on a stack, so nested waits each put back the one before.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace vemo::kairon::pilot_deck
