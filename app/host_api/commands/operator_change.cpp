/*
 * Ties a change's lifetime to one entry among the unfinished actions: the constructor opens it,
 * and a settle, a loss or at the latest the destructor closes it.
 */
#include "host_api/commands/operator_change.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {

ChangeCutOff::ChangeCutOff()
    : TranslatedError(QCoreApplication::translate("QObject", "The connection to the robot was lost."))
{
}

ChangeRefused::ChangeRefused()
    : TranslatedError(QCoreApplication::translate("QObject", "The robot refused the change."))
{
}

OperatorChange::OperatorChange(const std::string& robotId, const QString& name)
    : robotId_(robotId), id_(UnfinishedActions::instance().begin(robotId, name))
{
}

OperatorChange::~OperatorChange()
{
    // Does nothing after settle or cutOff, as ending an id that is gone erases nothing.
    UnfinishedActions::instance().end(id_);
}

void OperatorChange::cutOff(const QString& details)
{
    // For an entry already closed this says nothing, so the throw below still ends the caller but
    // no second message appears.
    UnfinishedActions::instance().lost(id_, details);
    throw ChangeCutOff();
}

bool OperatorChange::settle()
{
    UnfinishedActions& open = UnfinishedActions::instance();
    if (!open.isOpen(id_)) return false;
    open.end(id_);
    return true;
}

QString OperatorChange::robotLine() const
{
    if (robotId_.empty()) return {};
    return QCoreApplication::translate("QObject", "Robot: %1").arg(QString::fromStdString(robotId_));
}

} // namespace vemo::kairon::pilot_deck
