/*
 * Runs one device request at a time on a worker thread and reports its outcome by signal, by log
 * and, if wanted, in a progress panel. Each public operation passes prepareOperation(), starts a
 * run method on the worker, sends through performRequest() and reduces the answer to 0, 1 or 2
 * with resultOf(). A successful host query stores the address that the later requests are built
 * on, so it has to come first. The cancel flag and the mutex-guarded failure texts are shared
 * between the worker and the calling thread.
 */
#include "vexel_cfg_tool/agent/vexel_cfg_device_agent.h"

#include "vexel_cfg_tool/agent/device_failure_reason.h"
#include "vexel_cfg_tool/agent/query_string.h"

#include "system/util/https_client.h"
#include "system/util/json_text.h"
#include "system/util/logger.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/workspace/i_pilot_deck_main.h"

#include <QPointer>

#include <curl/curl.h>

#include <memory>

namespace vemo::kairon::pilot_deck {
namespace {

// English in the log, translated where shown.
const char* const succeedText = QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgDeviceAgent", "Succeed.");
const char* const failedText = QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgDeviceAgent", "Failed.");
const char* const canceledText = QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgDeviceAgent", "Canceled.");

// Device replies hold whole configurations: only their start goes to the log.
constexpr std::size_t loggedBodyBytes = 256;

const system::util::Logger& logger()
{
    static const system::util::Logger instance("vemo.kairon.pilot_deck.VexelCfgDeviceAgent");
    return instance;
}

// Shortens a long body but keeps its size: 1000 bytes are logged as the first 256 followed by "...
// (1000 bytes)".
std::string bodyForLog(const std::string& body)
{
    if (body.size() <= loggedBodyBytes)
        return body;
    return body.substr(0, loggedBodyBytes) + "... (" + std::to_string(body.size()) + " bytes)";
}

const char* methodName(VexelCfgDeviceAgent::method_t method)
{
    switch (method) {
    case VexelCfgDeviceAgent::POST:
        return "POST";
    case VexelCfgDeviceAgent::PUT:
        return "PUT";
    default:
        return "GET";
    }
}

std::string compactText(const Json::Value& value)
{
    return system::util::compactJsonText(value) + "\n";
}

} // namespace

VexelCfgDeviceAgent::VexelCfgDeviceAgent(MainServiceLookup findMainService, std::chrono::milliseconds totalTimeout)
    : findMainService_(std::move(findMainService)), totalTimeout_(totalTimeout)
{
    // signalResultGetConfig carries a Json::Value from the worker to queued slots. Without this
    // registration Qt cannot store the argument in the event and would not deliver it.
    qRegisterMetaType<Json::Value>("Json::Value");
}

VexelCfgDeviceAgent::~VexelCfgDeviceAgent()
{
    // The worker's functions use this object, so it must be joined before the members go away.
    stop();
}

void VexelCfgDeviceAgent::getHostInfo(QWidget* parent, const QString& host, bool showProgress)
{
    progressTitle_ = tr("GetHostInfo");
    if (!prepareOperation(false, parent, showProgress))
        return;
    // Forgotten only after prepareOperation() has joined any earlier worker, which might still be
    // using host_. A failed or canceled query therefore leaves the agent without a host.
    hasHost_ = false;
    host_.clear();
    startWorker([this, host = host.toStdString()] { runGetHostInfo(host); });
}

void VexelCfgDeviceAgent::getConfig(QWidget* parent, bool showProgress)
{
    progressTitle_ = tr("GetConfig");
    if (prepareOperation(true, parent, showProgress))
        startWorker([this] { runGetConfig(); });
}

void VexelCfgDeviceAgent::uploadConfig(QWidget* parent, const Json::Value& configuration, bool showProgress)
{
    progressTitle_ = tr("UploadConfig");
    // The document is captured by value, so the caller may change or destroy its own while the
    // upload runs.
    if (prepareOperation(true, parent, showProgress))
        startWorker([this, configuration] { runUploadConfig(configuration); });
}

void VexelCfgDeviceAgent::resetHostConfig(QWidget* parent, bool showProgress)
{
    progressTitle_ = tr("ResetHostConfig");
    if (prepareOperation(false, parent, showProgress))
        startWorker([this] { runResetHostConfig(); });
}

void VexelCfgDeviceAgent::cancel()
{
    // Only raises the flag that the running transfer watches. The operation still ends with its
    // result signal, normally 2, but 0 if the device's answer was already complete.
    cancel_ = true;
}

void VexelCfgDeviceAgent::hideProgress()
{
    // Only a panel that this agent opened, and that has not been closed since, is closed here.
    if (!progressOpen_)
        return;
    progressOpen_ = false;
    if (const auto main = findMainService_())
        main->closeProgressWidget();
}

// False means that no worker starts and no result signal will follow; the operator has already
// been told in a message box. A caller must not count on a signal for each call.
bool VexelCfgDeviceAgent::prepareOperation(bool requireHost, QWidget* parent, bool showProgress)
{
    // The earlier worker is joined before cancel_ is lowered. In the other order the old request
    // would go on and the new one would start canceled. A worker that has finished is still
    // joinable, so it is collected here too.
    if (worker_.joinable())
        stop();
    cancel_ = false;
    // Clears the last operation's failure, so the getters do not return an old reason after a
    // success or a cancel.
    setFailure({}, {});
    showProgress_ = showProgress;
    if (requireHost && !hasHost_) {
        showCriticalMessage(parent, tr("Error"),
                            resultWithReason(tr("vexel device not found!"),
                                             tr("No device is connected: connect to the device by its address first.")));
        return false;
    }
    if (!showProgress)
        return true;
    const auto main = findMainService_();
    if (!main) {
        showCriticalMessage(parent, tr("Error"), tr("Service PdMain not found!"));
        return false;
    }
    // The panel may outlive the agent: its Cancel then does nothing.
    const QPointer<VexelCfgDeviceAgent> self(this);
    auto onCancel = [self] {
        if (self) {
            self->progressOpen_ = false;  // the panel closes itself after this
            self->cancel();
        }
    };
    main->showProgressWidget(progressTitle_.toStdString(), ProgressWidgetOptions{300, 200, true, false, true, 1.0,
                                                                                 onCancel, parent});
    progressOpen_ = true;
    return true;
}

void VexelCfgDeviceAgent::stop()
{
    // The flag is raised before the join; otherwise the calling thread would wait for the request
    // to run to its end or its time-out.
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
    worker_ = boost::thread();
}

// worker_ must not hold a joinable thread here, which prepareOperation() ensures.
void VexelCfgDeviceAgent::startWorker(std::function<void()> body)
{
    worker_ = boost::thread(std::move(body));
}

// Returns the libcurl code and fills response. The status is set only when an answer arrived, and
// the error text only when none did; reportFailure() tells the two cases apart by that text being
// empty.
int VexelCfgDeviceAgent::performRequest(const request_t& request, response_t& response)
{
    response = response_t();
    const std::string query = buildQueryString(request.parameters);
    system::util::HttpsTransfer transfer;
    transfer.method = methodName(request.method);
    // Parameters travel in the address for GET, so {a: 1} adds "?a=1". For other methods they
    // become the body, unless the request brings a body of its own.
    transfer.url = request.method == GET ? request.url + "?" + query : request.url;
    transfer.headerLines = request.headers;
    if (request.method != GET) {
        const std::string& fields = request.hasBody ? request.body : query;
        transfer.body.assign(fields.begin(), fields.end());
    }
    transfer.connectTimeout = std::chrono::milliseconds(request.connectTimeoutMs);
    transfer.totalTimeout = std::chrono::milliseconds(request.totalTimeoutMs);
    transfer.followRedirects = true;
    // The transfer keeps a pointer to the flag, so the agent must outlive it; the join in the
    // destructor guarantees that.
    transfer.cancel = &cancel_;

    // A client per request: one handle, no connection kept between requests.
    system::util::HttpsClient<system::util::BlockingTransfersOnly> client;
    system::util::HttpsTransferResult result = client.perform(std::move(transfer));
    for (const std::string& line : result.headerLines)
        response.header += line + "\r\n";
    response.body.assign(result.body.begin(), result.body.end());
    response.requestSent = result.requestSent;
    if (result.outcome == system::util::HttpsTransferOutcome::completed)
        response.status = result.status;
    else if (result.outcome == system::util::HttpsTransferOutcome::failed)
        response.error = curl_easy_strerror(static_cast<CURLcode>(result.curlCode));
    else
        response.error = "no transfer handle";
    // An abandoned transfer never reached libcurl, so it is given a non-zero code. With 0 it would
    // be described as an answer with HTTP status 0.
    return result.outcome == system::util::HttpsTransferOutcome::abandoned ? static_cast<int>(CURLE_FAILED_INIT)
                                                                            : result.curlCode;
}

int VexelCfgDeviceAgent::resultOf(int curlCode, const response_t& response) const
{
    // Only status 200 counts as success: 204 or 404 with code 0 gives 1. Success is tested before
    // the flag, so a cancel that comes after a complete answer does not turn it into 2.
    if (curlCode == 0 && response.status == 200)
        return 0;
    return cancel_ ? 2 : 1;
}

VexelCfgDeviceAgent::request_t VexelCfgDeviceAgent::newRequest() const
{
    request_t request;
    request.totalTimeoutMs = static_cast<int>(totalTimeout_.count());
    return request;
}

// Stores, shows and logs one failure. Take a receive error after the request went out: for a read,
// late is false and the text says the device closed the connection; for an upload, late is true
// and the text warns that the change may still take effect. A time-out at that stage is late for
// both.
void VexelCfgDeviceAgent::reportFailure(const char* what, const std::string& host, int curlCode,
                                        const response_t& response, int result, bool change)
{
    const char* text = result == 2 ? canceledText : failedText;
    const bool timedOut = curlCode == CURLE_OPERATION_TIMEDOUT;
    // A read whose answer was cut off plainly failed; a change may have been made.
    const bool late = result == 1 && answerLost(curlCode, response.requestSent) && (change || timedOut);
    // A cancel stores no reason, so the getters stay as prepareOperation() cleared them.
    if (result == 1) {
        const QString sentence = !late      ? deviceFailureReason(host, curlCode, response.status)
                                 : timedOut ? deviceTimeoutSentence(host, change)
                                            : deviceClosedBeforeAnswerSentence(host);
        // The first text is the technical reason: libcurl's own, or the HTTP status when an answer
        // did arrive. The sentence is the one meant for the operator.
        setFailure(response.error.empty() ? tr("HTTP status %1").arg(response.status).toStdString() : response.error,
                   sentence, late);
        if (!response.error.empty())
            logger().error("transfer to %s failed: %s", host.c_str(), response.error.c_str());
    }
    // outcomeText() reads the sentence stored just above, so setFailure() has to run first. A
    // cancel shows its single word without a reason.
    const std::string shown = (result == 1 ? outcomeText(tr(text)) : tr(text)).toStdString();
    // A warning rather than an error, because the outcome on the device is unknown.
    if (late)
        showProgressWarning(shown);
    else
        showProgressError(shown);
    logger().error("failed to %s, host = %s, iRes = %d, respCode = %ld, strErr = %s, respBody:\n%s", what,
                   host.c_str(), curlCode, response.status, text, bodyForLog(response.body).c_str());
}

// This getter and those below lock and return copies, because the worker may be writing the texts
// while the GUI thread reads them.
std::string VexelCfgDeviceAgent::failureReason() const
{
    std::lock_guard<std::mutex> lock(failureMutex_);
    return failureReason_;
}

QString VexelCfgDeviceAgent::failureSentence() const
{
    std::lock_guard<std::mutex> lock(failureMutex_);
    return failureSentence_;
}

bool VexelCfgDeviceAgent::unanswered() const
{
    std::lock_guard<std::mutex> lock(failureMutex_);
    return unanswered_;
}

QString VexelCfgDeviceAgent::outcomeText(const QString& failed) const
{
    std::lock_guard<std::mutex> lock(failureMutex_);
    return resultWithReason(failed, failureSentence_);
}

void VexelCfgDeviceAgent::setFailure(std::string reason, QString sentence, bool unanswered)
{
    // The three fields change under one lock, so a reader never sees a half-written text. The
    // mutex is not recursive: do not call the getters or outcomeText() from here.
    std::lock_guard<std::mutex> lock(failureMutex_);
    failureReason_ = std::move(reason);
    failureSentence_ = std::move(sentence);
    unanswered_ = unanswered;
}

void VexelCfgDeviceAgent::runGetHostInfo(const std::string& host)
{
    showProgressStatus(tr("Getting Info of %1").arg(QString::fromStdString(host)).toStdString());
    request_t request = newRequest();
    request.url = host + "/";
    response_t response;
    const int code = performRequest(request, response);
    const int result = resultOf(code, response);
    if (result == 0) {
        // The address is kept only after the device answered 200 at its root, and before the
        // signal is emitted, so that a slot can already start the next operation on it.
        host_ = host;
        hasHost_ = true;
        showProgressSuccess(tr(succeedText).toStdString());
    } else {
        reportFailure("get vexel host info", host, code, response, result, false);
    }
    emit signalResultGetHostInfo(result, QString::fromStdString(host));
}

void VexelCfgDeviceAgent::runGetConfig()
{
    showProgressStatus(tr("Getting Config.").toStdString());
    request_t request = newRequest();
    request.url = host_ + configPath_;
    response_t response;
    const int code = performRequest(request, response);
    const int result = resultOf(code, response);
    // Each path through this method emits the result signal once. A failed transfer sends an empty
    // document with its code.
    if (result != 0) {
        reportFailure("get vexel config", host_, code, response, result, false);
        emit signalResultGetConfig(result, Json::Value());
        return;
    }
    Json::Value configuration;
    std::string errors;
    // Comments in the device's document are kept with the parsed values.
    if (system::util::parseJsonText(response.body, configuration, &errors, {/*keepComments=*/true})) {
        showProgressSuccess(tr(succeedText).toStdString());
        emit signalResultGetConfig(0, configuration);
        return;
    }
    logger().error("failed to parse vexel config, host = %s, strErr = %s, respBody:\n%s", host_.c_str(),
                   errors.c_str(), bodyForLog(response.body).c_str());
    const QString sentence = deviceNotJsonReason(host_);
    // An answer that arrived but cannot be parsed counts as failure 1, as a failed transfer does.
    // The parser's message becomes the technical reason, and the sentence has to be stored before
    // outcomeText() reads it.
    setFailure(errors, sentence);
    showProgressError(outcomeText(tr(failedText)).toStdString());
    emit signalResultGetConfig(1, configuration);
}

void VexelCfgDeviceAgent::runUploadConfig(const Json::Value& configuration)
{
    showProgressStatus(tr("Uploading.").toStdString());
    request_t request = newRequest();
    request.method = PUT;
    request.url = host_ + uploadPath_;
    request.hasBody = true;
    request.body = compactText(configuration);
    response_t response;
    const int code = performRequest(request, response);
    const int result = resultOf(code, response);
    if (result == 0) {
        logger().info("succeed to upload vexel config, host = %s, iRes = %d, respCode = %ld, respBody:\n%s\n",
                      host_.c_str(), code, response.status, bodyForLog(response.body).c_str());
        showProgressSuccess(tr(succeedText).toStdString());
    } else {
        // The final true marks a request that changes the device, so a lost answer is shown as a
        // possible success and not as a plain failure.
        reportFailure("upload vexel config", host_, code, response, result, true);
    }
    emit signalResultUploadConfig(result);
}

void VexelCfgDeviceAgent::runResetHostConfig()
{
    showProgressStatus(tr("Resetting Config of %1").arg(QString::fromStdString(host_)).toStdString());
    request_t request = newRequest();
    // The method is not set here as it is for the upload, yet the request changes the device; the
    // failure below is therefore reported as a change too.
    request.url = host_ + resetPath_;
    response_t response;
    const int code = performRequest(request, response);
    const int result = resultOf(code, response);
    if (result == 0)
        showProgressSuccess(tr(succeedText).toStdString());
    else
        reportFailure("reset vexel config", host_, code, response, result, true);
    emit signalResultResetConfig(result);
}

// Null when the operation runs without a panel or the main service is gone, which turns the four
// methods below into no-ops. They run on the worker, so findMainService_ is called there as well
// as on the thread that starts operations.
boost::shared_ptr<IPilotDeckMain> VexelCfgDeviceAgent::progressService()
{
    return showProgress_ ? findMainService_() : nullptr;
}

void VexelCfgDeviceAgent::showProgressStatus(const std::string& text)
{
    if (const auto main = progressService())
        main->setProgressStatus(text);
}

void VexelCfgDeviceAgent::showProgressError(const std::string& text)
{
    if (const auto main = progressService())
        main->setProgressError(text);
}

void VexelCfgDeviceAgent::showProgressSuccess(const std::string& text)
{
    if (const auto main = progressService())
        main->setProgressSuccess(text);
}

void VexelCfgDeviceAgent::showProgressWarning(const std::string& text)
{
    if (const auto main = progressService())
        main->setProgressWarning(text);
}

} // namespace vemo::kairon::pilot_deck
