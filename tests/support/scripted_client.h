// The robot client double of feature tests: a KaironAsyncClient that sends
// each operation's row to a script instead of a robot. It records the word and
// "args" the TCP client would send, and completes the call from the script:
// a reply's "result" decoded by the row's own decoder, or an error value of
// the kairon category (HTTP statuses included: 404 is value 404), delivered at
// once on the calling thread, later on the double's own thread, twice, or
// never. Scripts and records may be used from any thread.
//
//   ScriptedClient client;
//   client.on("getpose", ScriptedClient::reply(parseJson(R"({"x":1,"yaw":0.5})")));
//   client.on("getlocation", ScriptedClient::fail(404, ScriptedClient::Delivery::OtherThread));
//   Pose pose = invokeSync<Pose, KaironErrorHandler>([&](auto done) { client.getPose(done); });
//   // the same for getLocation throws HttpNotFoundException
//   EXPECT_EQ(client.calls().back().word, "getpose");
//   EXPECT_EQ(compactJson(client.calls().back().args), "null");
//
// A word without a script completes at once with "Unsupported Command" (7), as
// does an operation the TCP protocol has no word for (nothing is recorded then).
#pragma once

#include "robot_platforms/detail/kairon_completion.h"
#include "robot_platforms/detail/kairon_row_client.h"

#include <json/value.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pilotdeck::test {

class ScriptedClient : public vemo::robot_platforms::detail::KaironRowClient {
public:
    enum class Delivery {
        Inline,       // on the calling thread, before the operation returns
        OtherThread,  // on the double's thread, after the operation returned
        Twice,        // twice in a row on the double's thread
        Never,        // held until deliverHeld() or the double's end
    };

    struct Script {
        Json::Value result;  // the reply's "result"
        int error = 0;       // not 0: the callback gets this value and the default result
        Delivery delivery = Delivery::Inline;
    };
    static Script reply(Json::Value result, Delivery delivery = Delivery::Inline);
    static Script fail(int value, Delivery delivery = Delivery::Inline);

    // One operation as the TCP client would have sent it.
    struct Call {
        std::string word;
        Json::Value args;
    };

    ScriptedClient();
    // Completions still queued for the double's thread run first; held ones are
    // dropped uncalled.
    ~ScriptedClient() override;

    // Replaces the script of one word for every later call of it.
    void on(const std::string& word, Script script);

    std::vector<Call> calls() const;
    // The held completions of Delivery::Never go to the double's thread now.
    void deliverHeld();
    // True once every queued completion has run.
    bool waitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    std::thread::id completionThread() const { return worker_.get_id(); }

    // "scripted" until set; the clock and REST paths of features read it.
    std::string getHost() const override;
    void setHost(const std::string& host);

protected:
    void send(vemo::robot_platforms::detail::KaironRowCall& call) override;

private:
    struct Pending {
        vemo::robot_platforms::detail::KaironCompletion completion;
        Script script;
    };

    static void complete(const Pending& pending);
    void queue(Pending pending);
    void run();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::string host_ = "scripted";
    std::map<std::string, Script> scripts_;
    std::vector<Call> calls_;
    std::deque<Pending> queued_;
    std::vector<Pending> held_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace pilotdeck::test
