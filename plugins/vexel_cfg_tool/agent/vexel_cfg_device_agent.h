// The device configuration tool's link to a configurable device over its REST
// interface: confirm the device at a host, download, upload and reset its
// configuration. Each operation runs on a worker thread of its own (one at a
// time: a new one cancels and waits for the running one), may drive the main
// window's progress panel, can be cancelled, and reports by one signal with a
// result: 0 success, 1 failure, 2 cancelled. A change that reached the device
// and lost its answer (timed out or cut off) gives 1 too, and a read that timed
// out: after "Failed." they say that the device may have done what it was
// asked and to read it again, as a warning. Signals are emitted on the worker
// thread; GUI receivers get them through queued connections. The device's REST
// interface has no authentication: upload and reset are only ever issued from
// a user's action. Public operations on the GUI thread.
#pragma once

#include "framework/json_meta_type.h"

#include <QObject>
#include <QString>

#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>
#include <json/json.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class QWidget;

namespace vemo::kairon::pilot_deck {

class IPilotDeckMain;

class VexelCfgDeviceAgent : public QObject {
    Q_OBJECT

public:
    enum method_t { GET = 0, POST = 1, PUT = 2 };

    struct request_t {
        method_t method = GET;
        std::string url;
        std::vector<std::string> headers;  // complete header lines
        std::map<std::string, std::string> parameters;
        bool hasBody = false;
        std::string body;
        int connectTimeoutMs = 10000;
        int totalTimeoutMs = 60000;
    };

    struct response_t {
        long status = -1;  // -1 until a response arrived
        std::string error;   // libcurl's text of a failed transfer
        std::string header;  // every header line as received
        std::string body;
        bool requestSent = false;  // all of the request went out: a lost answer leaves its outcome unknown
    };

    // The main service, or null when absent; called on the GUI and worker threads.
    using MainServiceLookup = std::function<boost::shared_ptr<IPilotDeckMain>()>;

    static constexpr std::chrono::milliseconds defaultTotalTimeout{60000};

    // totalTimeout: each request's whole deadline once it has a connection.
    explicit VexelCfgDeviceAgent(MainServiceLookup findMainService,
                                 std::chrono::milliseconds totalTimeout = defaultTotalTimeout);
    // Cancels a running request and waits for it to report.
    ~VexelCfgDeviceAgent() override;

    // host: "http://10.0.0.5:8080" or without a scheme (http). Clears the host
    // first; a 200 on "/" confirms it.
    void getHostInfo(QWidget* parent, const QString& host, bool showProgress);
    // These two refuse, with a box and no signal, without a confirmed host.
    void getConfig(QWidget* parent, bool showProgress);
    void uploadConfig(QWidget* parent, const Json::Value& configuration, bool showProgress);
    void resetHostConfig(QWidget* parent, bool showProgress);
    // The running request ends at libcurl's next progress call; any thread.
    void cancel();
    // Cancels a running request and waits until it has reported, so that a
    // receiver connected afterwards never sees its result.
    void finishRequest() { stop(); }
    // Closes the progress panel if this agent opened it and it is still open.
    void hideProgress();

    // Why the last operation failed, for the details: libcurl's text, the HTTP
    // status or the parser's messages; empty after a success or a cancel. Any thread.
    std::string failureReason() const;
    // The same in the operator's language, naming the device's address:
    // "Nothing is listening at http://10.0.0.5:8080." Any thread.
    QString failureSentence() const;
    // The last operation's request reached the device and its answer did not
    // come: a change whose answer timed out or was cut off, a read that timed
    // out. Whether the device did what it was asked is unknown, so windows
    // warn. Any thread.
    bool unanswered() const;
    // A window's words for a result 1: failed and the sentence below it. Any thread.
    QString outcomeText(const QString& failed) const;

    bool hasHost() const { return hasHost_; }
    // Valid once hasHost() is true.
    const std::string& host() const { return host_; }

signals:
    void signalResultGetHostInfo(int result, const QString& host);
    void signalResultGetConfig(int result, const Json::Value& configuration);
    void signalResultUploadConfig(int result);
    void signalResultResetConfig(int result);

private:
    bool prepareOperation(bool requireHost, QWidget* parent, bool showProgress);
    void stop();
    void startWorker(std::function<void()> body);
    int performRequest(const request_t& request, response_t& response);
    int resultOf(int curlCode, const response_t& response) const;
    // change: the request changes what the device holds.
    void reportFailure(const char* what, const std::string& host, int curlCode, const response_t& response,
                       int result, bool change);
    void setFailure(std::string reason, QString sentence, bool unanswered = false);
    request_t newRequest() const;

    void runGetHostInfo(const std::string& host);
    void runGetConfig();
    void runUploadConfig(const Json::Value& configuration);
    void runResetHostConfig();

    void showProgressStatus(const std::string& text);
    void showProgressError(const std::string& text);
    void showProgressSuccess(const std::string& text);
    void showProgressWarning(const std::string& text);
    boost::shared_ptr<IPilotDeckMain> progressService();

    const MainServiceLookup findMainService_;
    const std::chrono::milliseconds totalTimeout_;
    const std::string configPath_ = "/service/system/components/vexel.config";
    const std::string uploadPath_ = "/service/system/vexel/config";
    const std::string resetPath_ = "/service/system/vexel/config/:reset";
    std::atomic<bool> cancel_{false};
    bool showProgress_ = false;  // set before each worker starts
    std::atomic<bool> hasHost_{false};
    std::string host_;  // written by the worker before it sets hasHost_
    QString progressTitle_;
    bool progressOpen_ = false;  // the panel this agent opened is still open; GUI thread
    boost::thread worker_;
    mutable std::mutex failureMutex_;
    std::string failureReason_;  // under failureMutex_
    QString failureSentence_;    // under failureMutex_
    bool unanswered_ = false;    // under failureMutex_
};

} // namespace vemo::kairon::pilot_deck
