// The texts of the status bar's robot labels from one robot data record, in
// the main window's translation context. GUI thread (the explored map is read).
#pragma once

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "host_api/controller/data_model/i_robot_data.h"

#include "core/action_status.h"

#include <QString>

#include <boost/optional.hpp>

namespace vemo::kairon::pilot_deck {

struct StatusBarTexts {
    QString action;
    QString localization;
    QString temperature;
    QString battery;
    QString dcIn;
    QString charging;
    QString dock;
    QString mapSize;
    QString scale;
};

// "---" for what the robot has not reported: a value of reports not yet in,
// an explored map without cells, anything while its status is not known.
StatusBarTexts statusBarTexts(IRobotData& data, const boost::optional<core::ActionStatus>& action, int zoomLevel,
                              const NrvnRobotClientDataModel::Reports& reports);

} // namespace vemo::kairon::pilot_deck
