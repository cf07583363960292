// The editor's action buttons: the robot's documents, configuration files,
// the C export and the hand-over to the configuration facade.
#include "config_tool/binary/config_binary.h"
#include "config_tool/document/config_json_files.h"
#include "config_tool/export/config_c_source.h"
#include "config_tool/form/config_update_merge.h"
#include "config_tool/plugin/config_tool_plugin.h"
#include "config_tool/plugin/nrvn_config_tool_form.h"
#include "config_tool/plugin/nrvn_show_config_form.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/services/i_config_internal_plugin_facade.h"
#include "host_api/services/i_robot.h"
#include "vexel_cfg_tool/helpers/json_path.h"
#include "host_api/widgets/prompt_runner.h"

#include <algorithm>
#include <set>

namespace vemo::kairon::pilot_deck {
namespace {

// Shared by loading and saving, so both dialogs offer the same kind of file.
const QString configFileFilter = QStringLiteral("Kairon Configuration (*.krconf)");

// An empty path means nothing was chosen; each caller then returns without a message.
QString chooseFile(QWidget* parent, bool save, const QString& caption, const QString& filter)
{
    FilePrompt prompt;
    prompt.parent = parent;
    prompt.caption = caption;
    prompt.filter = filter;
    return (save ? PromptRunner::current().chooseSaveFile(prompt) : PromptRunner::current().chooseOpenFile(prompt))
        .path;
}

} // namespace

// Fails at the first integer id that occurs twice in base.sensors and names it in error: ids 1, 4,
// 1 stop at the third entry with "sensor id 1 duplicated". A document without that list, or with
// something other than an array there, passes, and error is written only on failure.
bool NrvnConfigToolForm::checkConfig(QString& error, const Json::Value& document) const
{
    const Json::Value* sensors = jsonValueAtPath(document, "base.sensors");
    if (!sensors || !sensors->isArray())
        return true;
    std::set<int> seen;
    for (const Json::Value& sensor : *sensors) {
        // Ids beyond 32 bits are no sensor id of this check.
        if (!sensor.isObject() || !sensor["id"].isInt())
            continue;
        const int id = sensor["id"].asInt();
        if (!seen.insert(id).second) {
            error = tr("sensor id %1 duplicated").arg(id);
            return false;
        }
    }
    return true;
}

// Reads the form anew on each call, so edits not yet sent to the robot are included. Saving and
// exporting share it and get the same document for the same form state; the update to the robot
// builds its own with other toJson arguments.
Json::Value NrvnConfigToolForm::fileDocument()
{
    RobotConfig config;
    readConfigFromForm(config);
    Json::Value document;
    config.toJson(document, false, internalFacadeAbsent_, publicConfig_, selectedItems_);
    return document;
}

bool NrvnConfigToolForm::passesCheck(const Json::Value& document)
{
    QString error;
    if (checkConfig(error, document))
        return true;
    showCriticalMessage(this, tr("check config"), error);
    return false;
}

// Null without a current robot, otherwise whatever the robot returns, so callers test the pointer
// before use.
IRobotData* NrvnConfigToolForm::currentRobotData() const
{
    const auto robot = plugin_->getCurrentRobot();
    return robot ? robot->getRobotData() : nullptr;
}

void NrvnConfigToolForm::onGetBinaryConfigButtonClicked()
{
    IRobotData* data = currentRobotData();
    if (!data) {
        showCriticalMessage(this, tr("Error"), tr("failed to get robot data."));
        return;
    }
    showConfigDocument(data->getBinaryConfig(), false);
}

// The request runs on a worker's thread and this slot returns without waiting for it; the document
// arrives later in onGetRobotConfigCompleted. The connection is made before the start so that no
// result is missed.
void NrvnConfigToolForm::onGetRobotConfigButtonClicked()
{
    auto* worker = new NrvnGetRobotConfigTaskWorker(plugin_, workerTiming_);
    connect(worker, &NrvnGetRobotConfigTaskWorker::taskComplete, this, &NrvnConfigToolForm::onGetRobotConfigCompleted);
    if (!worker->startTask(this)) {
        // A worker that did not start emits no finished signal, on which it would delete itself,
        // so it is deleted here.
        delete worker;
        return;
    }
    // Finished workers have deleted themselves.
    workers_.erase(std::remove(workers_.begin(), workers_.end(), nullptr), workers_.end());
    workers_.emplace_back(worker);
}

void NrvnConfigToolForm::onGetRobotConfigCompleted(const Json::Value& jsnCfg)
{
    showConfigDocument(jsnCfg, false);
}

// No thread may run the library's code once the form (and with it, at
// finalize, the plug-in) is gone.
void NrvnConfigToolForm::stopWorkers()
{
    for (const QPointer<NrvnGetRobotConfigTaskWorker>& worker : workers_) {
        if (!worker)
            continue;
        worker->cancel();
        // cancel() only lowers a flag, which the thread sees after its current wait slice, and the
        // closing delay does not look at it. The limit therefore adds both and one second: 500 ms
        // and 300 ms would give 1800 ms. Deletion waits for the thread's end, since Qt aborts when
        // a running QThread is destroyed.
        if (worker->wait(static_cast<unsigned long>(worker->timing().waitMilliseconds +
                                                     worker->timing().doneDelayMilliseconds + 1000)))
            delete worker.data();
    }
    workers_.clear();
}

void NrvnConfigToolForm::onUpdateRobotConfigButtonClicked()
{
    const auto facade = plugin_->getConfigInternalFacade();
    if (!facade)
        return;
    RobotConfig config;
    readConfigFromForm(config);
    Json::Value document;
    config.toJson(document, true, false, publicConfig_, selectedItems_);
    // The check sees the form's own document, before it is merged with the one last shown; a
    // refusal sends nothing to the robot.
    if (!passesCheck(document))
        return;
    facade->updateRobotConfig(this, 0, mergeOverShownDocument(document, lastShownDocument_));
}

void NrvnConfigToolForm::onBtnShowAllConfigClicked()
{
    IRobotData* data = currentRobotData();
    if (!data) {
        showCriticalMessage(this, tr("Error"), tr("failed to get robot config."));
        return;
    }
    Json::StreamWriterBuilder styled;
    styled["indentation"] = "   ";
    NrvnShowConfigForm dialog;
    dialog.setText(QString::fromStdString(Json::writeString(styled, data->getRobotConfig())));
    PromptRunner::current().runDialog(dialog);
}

void NrvnConfigToolForm::onLoadFileButtonClicked()
{
    const QString path = chooseFile(this, false, QStringLiteral("Load File"), configFileFilter);
    if (path.isEmpty())
        return;
    QString error;
    Json::Value document;
    if (!loadJsonFile(error, document, path)) {
        showCriticalMessage(this, tr("failed to load config file"), error);
        return;
    }
    // A repeated sensor id only warns here and the file is still shown, so it can be put right in
    // the table; saving, exporting and updating refuse it.
    if (!checkConfig(error, document))
        showWarningMessage(this, tr("check config"), error);
    showConfigDocument(document, false);
}

void NrvnConfigToolForm::onSaveFileButtonClicked()
{
    const QString path = chooseFile(this, true, QStringLiteral("Save File"), configFileFilter);
    if (path.isEmpty())
        return;
    const Json::Value document = fileDocument();
    if (!passesCheck(document))
        return;
    if (!saveJsonFile(path, document, true))
        showCriticalMessage(this, tr("Error"), tr("failed to save config file"));
}

// Writes two files: the C source at the chosen path and the binary at the path configBinaryPath
// derives from it. Encoding comes before any writing, so a document that cannot be encoded touches
// neither file; when only the binary fails, the C source is already written.
void NrvnConfigToolForm::onExportConfigButtonClicked()
{
    const QString path = chooseFile(this, true, QStringLiteral("Save File"), QStringLiteral("C Source File (*.c)"));
    if (path.isEmpty())
        return;
    const Json::Value document = fileDocument();
    if (!passesCheck(document))
        return;
    std::vector<uint8_t> encoded;
    std::string encodingError;
    if (!serializeConfigBinary(document, encoded, encodingError)) {
        showCriticalMessage(this, tr("Error"), QString::fromStdString(encodingError));
        return;
    }
    if (!writeConfigCSource(path, document, encoded)) {
        showCriticalMessage(this, tr("Error"), tr("failed to save C source file"));
        return;
    }
    QString error;
    if (!writeConfigBinaryFile(error, configBinaryPath(path), encoded))
        showCriticalMessage(this, tr("Error"), tr(error.toUtf8().constData()));
}

} // namespace vemo::kairon::pilot_deck
