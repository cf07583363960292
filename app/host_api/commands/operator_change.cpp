#include "host_api/commands/operator_change.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {

ChangeCutOff::ChangeCutOff()
    : TranslatedError(QCoreApplication::translate("QObject", "The connection to the robot was lost."))
{
}

OperatorChange::OperatorChange(const std::string& robotId, const QString& name)
    : id_(UnfinishedActions::instance().begin(robotId, name))
{
}

OperatorChange::~OperatorChange()
{
    UnfinishedActions::instance().end(id_);
}

void OperatorChange::cutOff(const QString& details)
{
    UnfinishedActions::instance().lost(id_, details);
    throw ChangeCutOff();
}

} // namespace vemo::kairon::pilot_deck
