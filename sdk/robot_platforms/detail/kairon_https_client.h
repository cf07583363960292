// The robot client over the robot's REST interface: every operation sends its
// row's route (method, path below "/api/core/", JSON body; the map upload a
// binary body below "/kairon/") as one request on the client's one connection,
// and the reply's status and body become the result. Operations may be called
// from any thread; callbacks run on the connection's worker thread, except the
// immediate completions (calling thread): an operation the interface has no
// route for (7), a map that cannot be written (10) and a request that cannot
// be sent (8). Caller text that cannot be part of a path (a usage without a
// path word, a control character, a diagnosis command or sensor topic that is
// not plain words) throws std::invalid_argument before anything is sent.
#pragma once

#include "robot_platforms/detail/kairon_row_client.h"
#include "robot_platforms/detail/objects/scheduled_task.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace vemo::system::util {
struct HttpsClientOptions;
}

namespace vemo::robot_platforms::detail {

class KaironCompletion;
class KaironHttpsConnection;
struct KaironHttpsRequest;
struct KaironHttpsResponse;

class KaironHttpsClient : public KaironRowClient {
public:
    // Robots' certificates are verified against the system's trust store, or
    // against the CA file given.
    KaironHttpsClient();
    explicit KaironHttpsClient(const std::string& caPath);
    // The CA file, the queue's limits and the low-speed window of the connection.
    explicit KaironHttpsClient(const system::util::HttpsClientOptions& options);
    static boost::shared_ptr<KaironHttpsClient> create();
    static boost::shared_ptr<KaironHttpsClient> create(const std::string& caPath);
    // Stops the connection: requests still waiting complete with value 8 first.
    ~KaironHttpsClient() override;

    // Once per client. The host is an address with an optional "http://" or
    // "https://" (plain HTTP without one) and no path; a port above 0 is added.
    // False for a refused address, whose requests then complete with value 8,
    // and for a second call, which changes nothing.
    bool connect(const std::string& host, int32_t port);
    // Final: waiting requests complete with value 8, later ones at once with
    // value 3 (connection lost), on the calling thread.
    void disconnect();

    std::string getHost() const override;

    // Network options can hold credentials: over plain HTTP a warning is
    // logged first (never the values); they are sent all the same, since the
    // robot may offer nothing else.
    void configNetwork(features::system_resource::NetworkMode mode, const StringMap& options,
                       KaironCallback<bool> callback) override;

    // The prefix followed directly by the usage's path word (virtual wall and
    // "artifact/v1/lines/" give "artifact/v1/lines/walls"). A usage without a
    // word (schedule, ultrasonic-disable, point-of-interest and coverage areas,
    // values outside the enumeration) throws std::invalid_argument("usage").
    static std::string usageToString(features::artifact_provider::ArtifactUsage usage, const std::string& prefix);

    // The robot's schedule, kept only by the REST interface. Callbacks as for
    // every operation; editing addresses the task by its own id.
    void getScheduledTasks(KaironCallback<std::vector<objects::ScheduledTask>> callback);
    void addScheduledTask(const objects::ScheduledTask& task, KaironCallback<bool> callback);
    void getScheduledTask(int32_t id, KaironCallback<objects::ScheduledTask> callback);
    void editScheduledTask(const objects::ScheduledTask& task, KaironCallback<objects::ScheduledTask> callback);
    void deleteScheduledTask(int32_t id, KaironCallback<bool> callback);

    // For the callers that run a blocking transfer of their own.
    const boost::shared_ptr<KaironHttpsConnection>& connection() const { return connection_; }

protected:
    void send(KaironRowCall& call) override;

private:
    explicit KaironHttpsClient(boost::shared_ptr<KaironHttpsConnection> connection);

    // The status rules, then the body decoded; worker thread.
    static void complete(const KaironCompletion& completion, const boost::system::error_code& error,
                         const KaironHttpsRequest& request, const KaironHttpsResponse& response);

    bool isPlainHttp() const;

    boost::shared_ptr<KaironHttpsConnection> connection_;
    mutable std::mutex hostMutex_;
    std::string host_;
    bool connected_ = false;
    std::atomic<bool> disconnected_{false};
};

// The kairon value of a reply's HTTP status, 0 for 2xx: 0 (no status) is 8;
// 400, 401, 403, 404, 500 and 504 are themselves; every other one is 500,
// informational and redirect finals included.
int restStatusErrorValue(int status);

} // namespace vemo::robot_platforms::detail
