// The robot client over the robot's JSON-over-TCP protocol: every operation
// sends its row's word and "args" as one request on the client's one
// connection. Operations may be called from any thread; callbacks run on the
// connection's IO thread, except the immediate completions of a closed
// connection, of an operation the protocol has no word for and of a repeated
// connect (calling thread).
#pragma once

#include "robot_platforms/detail/kairon_row_client.h"

#include <boost/shared_ptr.hpp>

#include <mutex>
#include <string>

namespace vemo::robot_platforms::detail {

class KaironCompletion;
class KaironTcpConnection;
struct KaironTcpRequest;
struct KaironTcpResponse;

class KaironTcpClient : public KaironRowClient {
public:
    using ConnectCallback = boost::function<void(const boost::system::error_code&)>;

    // Idle: no thread runs and nothing is connected yet.
    KaironTcpClient();
    static boost::shared_ptr<KaironTcpClient> create();
    // Closes the socket, so every waiting request completes with operation-aborted
    // first, then waits for the IO thread (unless called on it).
    ~KaironTcpClient() override;

    // Once per client: the callback gets the outcome on the IO thread, or value 2
    // of the kairon category at once for a second call. No time-out of its own.
    void connect(const std::string& host, int port, ConnectCallback callback);
    // Waiting requests then complete with operation-aborted; from the return on
    // no request reaches the robot, later ones complete with it at once.
    void disconnect();
    // Any thread: how long each later request waits for its reply (60 s unless set).
    void setRequestTimeout(int timeoutMs);

    std::string getHost() const override;

    // Any thread: before any reply, the robot has sent only bytes that cannot be
    // the robot protocol. For a caller whose own wait for a reply ran out.
    bool heardOnlyOtherProtocol() const;

protected:
    void send(KaironRowCall& call) override;

private:
    // Decodes the reply's "result" and calls the callback once; IO thread.
    static void complete(const KaironCompletion& completion, const boost::system::error_code& error,
                         const boost::shared_ptr<KaironTcpRequest>& request,
                         const boost::shared_ptr<KaironTcpResponse>& response);

    boost::shared_ptr<KaironTcpConnection> connection_;
    mutable std::mutex hostMutex_;
    std::string host_;
};

} // namespace vemo::robot_platforms::detail
