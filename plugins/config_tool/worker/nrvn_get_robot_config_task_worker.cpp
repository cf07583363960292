/*
 * Fetches the robot's configuration on a thread of its own while a progress panel is shown. The
 * thread waits for the controller's future in slices and emits signals; their slots run in the
 * thread that created the worker and are the ones that update the panel and pass the document on
 * through taskComplete. The flag behind running_ is shared with the panel's Cancel button, and
 * outcomeMutex_ orders what the two threads hand each other. A worker serves one start and deletes
 * itself when its thread has finished.
 */
#include "config_tool/worker/nrvn_get_robot_config_task_worker.h"

#include "config_tool/plugin/config_tool_plugin.h"
#include "host_api/commands/request_follower.h"
#include "host_api/controller/controller.h"
#include "host_api/services/i_robot.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/json_text.h"
#include "system/util/logger.h"
#include "host_api/workspace/i_pilot_deck_main.h"

#include <QElapsedTimer>

#include <utility>

namespace vemo::kairon::pilot_deck {

NrvnGetRobotConfigTaskWorker::NrvnGetRobotConfigTaskWorker(boost::shared_ptr<ConfigToolPlugin> plugin,
                                                           GetRobotConfigTiming timing)
    : plugin_(std::move(plugin)), timing_(timing)
{
    // The worker object lives in the thread that created it, while run() emits from the new one,
    // so Qt queues these calls and the slots run in the creating thread.
    connect(this, &NrvnGetRobotConfigTaskWorker::errorOccurs, this, &NrvnGetRobotConfigTaskWorker::onErrorOccurs_);
    connect(this, &NrvnGetRobotConfigTaskWorker::report, this, &NrvnGetRobotConfigTaskWorker::onReport_);
    connect(this, &NrvnGetRobotConfigTaskWorker::resultReceived, this,
            &NrvnGetRobotConfigTaskWorker::onResultReceived_);
    connect(this, &QThread::finished, this, &NrvnGetRobotConfigTaskWorker::onFinished_);
}

NrvnGetRobotConfigTaskWorker::~NrvnGetRobotConfigTaskWorker()
{
    const std::lock_guard<std::mutex> outcome(outcomeMutex_);
    pendingResult_ = boost::shared_future<std::string>();
    controller_.reset();
    *running_ = false;
}

// False when a task is already running or there is no main window; no thread was started then, and
// the caller keeps the worker.
bool NrvnGetRobotConfigTaskWorker::startTask(QWidget* parent)
{
    if (*running_)
        return false;
    const auto main = plugin_->getPilotDeckMain();
    if (!main)
        return false;
    // The defaults are the panel this request needs: 400 x 200, frameless, modal, 0.8.
    ProgressWidgetOptions options;
    options.parent = parent;
    // Captures the flag and not the worker, because the panel's button can outlive the worker,
    // which deletes itself.
    options.onCancel = [running = running_] { *running = false; };
    main->showProgressWidget(tr("Get Robot Config").toStdString(), std::move(options));
    // Set before the thread runs, so a Cancel at once is not lost.
    *running_ = true;
    start(QThread::InheritPriority);
    return true;
}

// Only lowers the flag. The thread notices at the end of its current wait slice; the request
// itself is not withdrawn.
void NrvnGetRobotConfigTaskWorker::cancel()
{
    *running_ = false;
}

void NrvnGetRobotConfigTaskWorker::run()
{
    runTask_();
    // Taken once after the work so that the thread's plain writes, such as succeeded_, are visible
    // to onFinished_ and the destructor, which lock the same mutex.
    const std::lock_guard<std::mutex> published(outcomeMutex_);
}

void NrvnGetRobotConfigTaskWorker::runTask_()
{
    emitReport_(tr("Getting..."), 20);
    controller_ = plugin_->getCurrentRobotController();
    if (const auto robot = plugin_->getCurrentRobot())
        robotName_ = QString::fromStdString(robot->getName());
    if (!controller_ || !controller_->isConnected()) {
        emitError_(QStringLiteral("robot disconnected"), tr("Robot disconnected."));
        return;
    }
    pendingResult_ = controller_->getRobotConfig();
    if (!pendingResult_.valid()) {
        emitError_(QStringLiteral("future invalid"), tr("Get robot config failure."));
        return;
    }
    QString message;
    if (!waitForResult(message, timing_.waitCount, timing_.waitMilliseconds)) {
        // The log also gets the parser's errors, which the user's message leaves out. Line breaks
        // become spaces, so the entry stays on one line.
        QString log = parseErrors_.isEmpty() ? message : message + QStringLiteral(" ") + parseErrors_;
        log.replace(QLatin1Char('\n'), QLatin1Char(' '));
        emitError_(std::move(log), std::move(message));
        return;
    }
    // Set only once the document has been emitted; onFinished_ reads it to choose between showing
    // success and leaving the error in place.
    succeeded_ = true;
    // The panel stays for doneDelayMilliseconds before "Done" appears. The flag is not tested
    // meanwhile, so a Cancel now no longer stops the result.
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < timing_.doneDelayMilliseconds)
        msleep(static_cast<unsigned long>(std::min<qint64>(100, timing_.doneDelayMilliseconds - elapsed.elapsed())));
    emitReport_(tr("Done"), 100);
    *running_ = false;
}

// Takes its strings by value and clears them under the lock: the queued call shares their data,
// and the slot, which passes the same lock first, reads only after this thread has let go.
void NrvnGetRobotConfigTaskWorker::emitError_(QString log, QString warning)
{
    const std::lock_guard<std::mutex> handingOver(outcomeMutex_);
    emit errorOccurs(log, warning, true);
    log.clear();
    warning.clear();
}

void NrvnGetRobotConfigTaskWorker::emitReport_(QString status, int progress)
{
    const std::lock_guard<std::mutex> handingOver(outcomeMutex_);
    emit report(status, progress);
    status.clear();
}

void NrvnGetRobotConfigTaskWorker::emitResult_(const Json::Value& document)
{
    const std::lock_guard<std::mutex> handingOver(outcomeMutex_);
    emit resultReceived(document);
}

// Locks and releases at once: it returns only when the emitting thread has left its locked section
// and is done with the arguments.
void NrvnGetRobotConfigTaskWorker::awaitHandOver_()
{
    const std::lock_guard<std::mutex> handedOver(outcomeMutex_);
}

// Waits at most waits times waitMilliseconds, so 20 slices of 500 ms make 10 seconds. Between
// slices it looks for a cancel and a lost connection. True means the document was parsed and
// emitted; otherwise message says why not.
bool NrvnGetRobotConfigTaskWorker::waitForResult(QString& message, unsigned waits, int waitMilliseconds)
{
    try {
        for (unsigned wait = 0; wait < waits; ++wait) {
            if (pendingResult_.wait_for(boost::chrono::milliseconds(waitMilliseconds)) ==
                boost::future_status::ready) {
                // An answer that arrives while the user cancels is never applied.
                if (!*running_) {
                    message = tr("canceled");
                    return false;
                }
                // get() rethrows a failure of the request, which the catch blocks below turn into
                // a message.
                const std::string text = pendingResult_.get();
                Json::Value document;
                std::string errors;
                if (!system::util::parseJsonText(text, document, &errors, {/*keepComments=*/true})) {
                    parseErrors_ = QString::fromStdString(errors).trimmed();
                    message = tr("The configuration robot %1 sent is not JSON.").arg(robotName_);
                    return false;
                }
                emitResult_(document);
                return true;
            }
            if (!*running_) {
                message = tr("canceled");
                return false;
            }
            // A robot that went with the request failed it: that failure is said.
            if (controller_ && !controller_->isConnected() && !pendingResult_.is_ready()) {
                message = askedRobot_(tr("disconnected"));
                return false;
            }
        }
    } catch (const robot_platforms::UnsupportedCommandException&) {
        // The two SDK exceptions stand before std::exception so that they keep their own wording.
        message = askedRobot_(tr("command not supported"));
        return false;
    } catch (const robot_platforms::OperationFailException&) {
        message = askedRobot_(tr("operation failed"));
        return false;
    } catch (const std::exception& error) {
        message = tr("exception when performing");
        if (isConnectionLoss(error))
            message += QLatin1Char('\n') + requestFailureText(error).sentence;
        message = askedRobot_(message);
        return false;
    } catch (...) {
        message = askedRobot_(tr("exception when performing"));
        return false;
    }
    // Reached only when all slices have passed without an answer.
    message = askedRobot_(tr("operation timeout"));
    return false;
}

QString NrvnGetRobotConfigTaskWorker::askedRobot_(const QString& failure) const
{
    return tr("%1\nRobot %2 was asked for its configuration.").arg(failure, robotName_);
}

// An empty warning means log only: the panel stays and the flag is not touched.
void NrvnGetRobotConfigTaskWorker::onErrorOccurs_(const QString& log, const QString& warning, bool)
{
    awaitHandOver_();
    static const system::util::Logger logger("get_robot_config");
    logger.error("%s", log.toStdString().c_str());
    if (warning.isEmpty())
        return;
    *running_ = false;
    if (const auto main = plugin_->getPilotDeckMain()) {
        // The step is over: only the outcome stays.
        main->setProgressStatus(std::string());
        main->setProgressError(warning.toStdString());
    }
}

void NrvnGetRobotConfigTaskWorker::onReport_(const QString& status, int progress)
{
    awaitHandOver_();
    if (const auto main = plugin_->getPilotDeckMain()) {
        main->setProgressStatus(status.toStdString());
        main->setProgressValue(progress);
    }
}

// Emits again from the creating thread, so the receivers of taskComplete need no locking of their
// own.
void NrvnGetRobotConfigTaskWorker::onResultReceived_(const Json::Value& jsnCfg)
{
    awaitHandOver_();
    emit taskComplete(jsnCfg);
}

// Queued behind the signals emitted by run(), so a result or an error has been handled before the
// worker goes.
void NrvnGetRobotConfigTaskWorker::onFinished_()
{
    bool succeeded = false;
    {
        const std::lock_guard<std::mutex> outcome(outcomeMutex_);
        succeeded = succeeded_;
    }
    if (succeeded) {
        if (const auto main = plugin_->getPilotDeckMain())
            main->setProgressSuccess(std::string());
    }
    // Deferred because this slot still runs on the object; the QPointer the form keeps turns null
    // with the deletion.
    deleteLater();
}

} // namespace vemo::kairon::pilot_deck
