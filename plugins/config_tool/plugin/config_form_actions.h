// The editor's action buttons: the robot's documents (binary, retrieved,
// shown in full), the hand-over to the configuration facade, configuration
// files and the C export. Each reads or shows the form through its public
// operations and reports failures in boxes parented to it. The form owns the
// actions and answers its button slots through them. GUI thread; the
// retrieval workers run their own threads and are stopped before the form goes.
#pragma once

#include "config_tool/worker/nrvn_get_robot_config_task_worker.h"

#include <QPointer>

#include <boost/shared_ptr.hpp>

#include <json/json.h>

#include <functional>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ConfigToolPlugin;
class IRobotData;
class NrvnConfigToolForm;

class ConfigFormActions {
public:
    ConfigFormActions(NrvnConfigToolForm& form, boost::shared_ptr<ConfigToolPlugin> plugin);

    void showBinaryConfig();
    // connectCompletion ties the new worker's taskComplete to the form before it starts.
    void startRetrieval(const std::function<void(NrvnGetRobotConfigTaskWorker&)>& connectCompletion);
    // No thread may run the library's code once the form (and with it, at
    // finalize, the plug-in) is gone.
    void stopWorkers();
    void updateRobotConfig();
    void showAllConfig();
    void loadFile();
    void saveFile();
    void exportCSource();

    // For the retrieval workers started after the call.
    void setRetrievalTiming(const GetRobotConfigTiming& timing) { workerTiming_ = timing; }

private:
    // The document Save and Export write: public items only in public mode.
    Json::Value fileDocument();
    // false after the critical "check config" box when the document fails the form's check.
    bool passesCheck(const Json::Value& document);
    // false after a box naming the action when no robot is connected.
    bool robotConnected(const QString& action) const;
    // The selected robot's data; null after the critical box saying failure
    // and that no robot is connected.
    IRobotData* robotData(const QString& failure) const;

    NrvnConfigToolForm& form_;
    const boost::shared_ptr<ConfigToolPlugin> plugin_;
    GetRobotConfigTiming workerTiming_;
    std::vector<QPointer<NrvnGetRobotConfigTaskWorker>> workers_;
};

} // namespace vemo::kairon::pilot_deck
