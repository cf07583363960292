#include "host_api/commands/robot_answer_wait.h"

#include "system/detail/exception_base.h"
#include "host_api/widgets/shown_text.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace vemo::kairon::pilot_deck {

RobotAnswerTimeout::RobotAnswerTimeout()
    : std::runtime_error(QCoreApplication::translate("QObject", "The robot did not answer in time").toStdString())
{
}

QString failureText(const std::exception& error)
{
    const auto* own = dynamic_cast<const system::detail::ExceptionBase*>(&error);
    return shownText(QString::fromStdString(own != nullptr ? own->message() : std::string(error.what())));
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
