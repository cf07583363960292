/*
 * Carries out the editor's button actions between the form, the robot and files. Outgoing paths
 * read the form into a document, check it and only then hand it to the facade or write it;
 * incoming ones fetch or load a document and show it in the form. Actions that need a robot stop
 * with a message when none is connected. Retrievals run in workers, which are tracked so that
 * stopWorkers() can end them before the form goes.
 */
#include "config_tool/plugin/config_form_actions.h"

#include "config_tool/binary/config_binary.h"
#include "config_tool/document/config_json_files.h"
#include "config_tool/document/robot_config.h"
#include "config_tool/export/config_c_source.h"
#include "config_tool/form/config_update_merge.h"
#include "config_tool/plugin/config_tool_plugin.h"
#include "config_tool/plugin/nrvn_config_tool_form.h"
#include "config_tool/plugin/nrvn_show_config_form.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/services/i_config_internal_plugin_facade.h"
#include "host_api/services/i_robot.h"
#include "host_api/widgets/file_save_reason.h"
#include "host_api/widgets/prompt_runner.h"
#include "system/util/json_text.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

QString configFileFilter()
{
    return NrvnConfigToolForm::tr("Kairon Configuration (*.krconf)");
}

// Callers take an empty path as a cancelled prompt and leave without a message.
QString chooseFile(QWidget* parent, bool save, const QString& caption, const QString& filter)
{
    const FilePrompt prompt = homeFilePrompt(parent, caption, filter);
    return (save ? PromptRunner::current().chooseSaveFile(prompt) : PromptRunner::current().chooseOpenFile(prompt))
        .path;
}

// Why an action that needs the robot stopped, and what to do.
QString noRobotText()
{
    return NrvnConfigToolForm::tr("No robot is connected.") + QLatin1Char('\n') +
           NrvnConfigToolForm::tr("Connect a robot from the robot list first, then try again.");
}

} // namespace

// The shared pointer keeps the plug-in object alive as long as the actions exist; the form is only
// referenced and must outlive them.
ConfigFormActions::ConfigFormActions(NrvnConfigToolForm& form, boost::shared_ptr<ConfigToolPlugin> plugin)
    : form_(form), plugin_(std::move(plugin))
{
}

// Reads the form afresh on each call, so the document reflects the widgets at that moment.
Json::Value ConfigFormActions::fileDocument()
{
    RobotConfig config;
    form_.readConfigFromForm(config);
    Json::Value document;
    config.toJson(document, false, form_.isPublicMode(), form_.publicConfig(), form_.selectedItems());
    return document;
}

bool ConfigFormActions::passesCheck(const Json::Value& document)
{
    QString error;
    if (form_.checkConfig(error, document))
        return true;
    showCriticalMessage(&form_, NrvnConfigToolForm::tr("check config"), error);
    return false;
}

// Covers two cases with one message: no current robot, and a robot without data. Callers only have
// to return on null.
IRobotData* ConfigFormActions::robotData(const QString& failure) const
{
    const auto robot = plugin_->getCurrentRobot();
    IRobotData* data = robot ? robot->getRobotData() : nullptr;
    // A robot has its data from its connection on: without data none is connected.
    if (!data)
        showCriticalMessage(&form_, NrvnConfigToolForm::tr("Error"), failure + QLatin1Char('\n') + noRobotText());
    return data;
}

void ConfigFormActions::showBinaryConfig()
{
    IRobotData* data = robotData(NrvnConfigToolForm::tr("failed to get robot data."));
    if (!data)
        return;
    form_.showConfigDocument(data->getBinaryConfig(), false);
}

// Asks the controller for the live connection, whereas robotData() only looks for data.
bool ConfigFormActions::robotConnected(const QString& action) const
{
    const auto controller = plugin_->getCurrentRobotController();
    if (controller && controller->isConnected())
        return true;
    // Never connected is not disconnected: say what to do instead of starting.
    showWarningMessage(&form_, action, noRobotText());
    return false;
}

// Starts one more worker without waiting for it; the result arrives through the connection that
// connectCompletion makes.
void ConfigFormActions::startRetrieval(const std::function<void(NrvnGetRobotConfigTaskWorker&)>& connectCompletion)
{
    if (!robotConnected(NrvnConfigToolForm::tr("Get Robot Config")))
        return;
    auto* worker = new NrvnGetRobotConfigTaskWorker(plugin_, workerTiming_);
    // Connected before the start, since a quick worker could otherwise finish before anyone
    // listens.
    connectCompletion(*worker);
    if (!worker->startTask(&form_)) {
        // A worker that did not start will not delete itself, and it is not in workers_ yet, so it
        // is freed here.
        delete worker;
        return;
    }
    // Finished workers have deleted themselves.
    workers_.erase(std::remove(workers_.begin(), workers_.end(), nullptr), workers_.end());
    // QPointer turns null when the worker is deleted, which lets the list be pruned above and lets
    // stopWorkers() skip finished workers.
    workers_.emplace_back(worker);
}

// Cancels and waits for each worker in turn, blocking the caller meanwhile. Calling it again is
// harmless, as the list is empty afterwards.
void ConfigFormActions::stopWorkers()
{
    for (const QPointer<NrvnGetRobotConfigTaskWorker>& worker : workers_) {
        if (!worker)
            continue;
        worker->cancel();
        // The limit covers the worker's own wait and closing delay plus 1000 ms: with 5000 and 500
        // it is 6500 ms. The worker is deleted only when wait() reports its end, because after a
        // timeout its thread may still be using the object.
        if (worker->wait(static_cast<unsigned long>(worker->timing().waitMilliseconds +
                                                     worker->timing().doneDelayMilliseconds + 1000)))
            delete worker.data();
    }
    workers_.clear();
}

// Reads, checks, merges and hands over, in that order; a failed check sends nothing.
void ConfigFormActions::updateRobotConfig()
{
    const auto facade = plugin_->getConfigInternalFacade();
    // The facade is tested first, so without one the action ends silently, with no message about
    // the robot.
    if (!facade || !robotConnected(NrvnConfigToolForm::tr("Update Robot Config")))
        return;
    RobotConfig config;
    form_.readConfigFromForm(config);
    Json::Value document;
    // Public mode is passed as false, so unlike fileDocument() this document is not cut down to
    // the public items.
    config.toJson(document, true, false, form_.publicConfig(), form_.selectedItems());
    if (!passesCheck(document))
        return;
    // The check above sees the form's own document; the members kept from the last shown one are
    // added only now.
    facade->updateRobotConfig(&form_, 0, mergeOverShownDocument(document, form_.lastShownDocument()));
}

void ConfigFormActions::showAllConfig()
{
    IRobotData* data = robotData(NrvnConfigToolForm::tr("failed to get robot config."));
    if (!data)
        return;
    NrvnShowConfigForm dialog;
    // The text is set once, so the dialog shows the configuration as it was when opened.
    dialog.setText(QString::fromStdString(system::util::styledJsonText(data->getRobotConfig())));
    PromptRunner::current().runDialog(dialog);
}

// A file that cannot be loaded or holds no configuration item leaves the form untouched. A file
// that only fails the check is still shown, after a warning.
void ConfigFormActions::loadFile()
{
    const QString path = chooseFile(&form_, false, NrvnConfigToolForm::tr("Load File"), configFileFilter());
    if (path.isEmpty())
        return;
    QString error;
    JsonFileProblem problem = JsonFileProblem::none;
    Json::Value document;
    if (!loadJsonFile(error, document, path, &problem)) {
        const FailureText failure = configFileFailure(error, problem, path);
        showCriticalMessage(&form_, NrvnConfigToolForm::tr("failed to load config file"), failure.sentence,
                            failure.details);
        return;
    }
    // JSON of anything else would leave every field as it was, without a word.
    if (!holdsConfigItems(document)) {
        const FailureText failure =
            configFileFailure(QStringLiteral("none of the items found"), JsonFileProblem::noConfiguration, path);
        showCriticalMessage(&form_, NrvnConfigToolForm::tr("failed to load config file"), failure.sentence,
                            failure.details);
        return;
    }
    // A warning without a return, in contrast to saving, where passesCheck() stops the action.
    if (!form_.checkConfig(error, document))
        showWarningMessage(&form_, NrvnConfigToolForm::tr("check config"), error);
    form_.showConfigDocument(document, false);
}

// The path is asked for first, so cancelling the prompt avoids the check and its message. A failed
// check writes nothing.
void ConfigFormActions::saveFile()
{
    const QString path = chooseFile(&form_, true, NrvnConfigToolForm::tr("Save File"), configFileFilter());
    if (path.isEmpty())
        return;
    const Json::Value document = fileDocument();
    if (!passesCheck(document))
        return;
    QString reason;
    if (!saveJsonFile(path, document, true, &reason))
        showFileSaveFailure(&form_, NrvnConfigToolForm::tr("Error"),
                            NrvnConfigToolForm::tr("failed to save config file"), path, reason);
}

// Writes two files from one document: the C source at the chosen path and the binary at the path
// configBinaryPath() derives from it. Both get the same encoded bytes.
void ConfigFormActions::exportCSource()
{
    const QString path =
        chooseFile(&form_, true, NrvnConfigToolForm::tr("Save File"), NrvnConfigToolForm::tr("C Source File (*.c)"));
    if (path.isEmpty())
        return;
    const Json::Value document = fileDocument();
    if (!passesCheck(document))
        return;
    std::vector<uint8_t> encoded;
    std::string encodingError;
    // Encoded before anything is written, so a document that cannot be encoded leaves no file from
    // this export.
    if (!serializeConfigBinary(document, encoded, encodingError)) {
        showCriticalMessage(&form_, NrvnConfigToolForm::tr("Error"),
                            NrvnConfigToolForm::tr("The configuration cannot be encoded for the robot."),
                            QString::fromStdString(encodingError));
        return;
    }
    QString reason;
    if (!writeConfigCSource(path, document, encoded, &reason)) {
        showFileSaveFailure(&form_, NrvnConfigToolForm::tr("Error"),
                            NrvnConfigToolForm::tr("failed to save C source file"), path, reason);
        // Without the C source the binary is not attempted.
        return;
    }
    QString error;
    const QString binaryPath = configBinaryPath(path);
    // If only this write fails, the C source already written stays in place, and the message names
    // the binary's path.
    if (!writeConfigBinaryFile(error, binaryPath, encoded, &reason))
        showFileSaveFailure(&form_, NrvnConfigToolForm::tr("Error"), error, binaryPath, reason);
}

} // namespace vemo::kairon::pilot_deck
