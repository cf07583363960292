// The robot's diagnosis service on the fake robot: answers each "diagnosis"
// request by its inner command with the reply envelope a script returns, and
// records the inner commands. Inner commands without a script get no reply,
// unless a script for all others is given.
// Scripts and records may be used from any thread; scripts run on the robot's
// thread, and may outlive this object.
//
//   FakeDiagnosisService service(robot);
//   service.on("topic/subscribe", FakeDiagnosisService::success(parseJson(R"({"subscriptionId":3})")));
//   service.on("subscription/read", [](const Json::Value& args) { return ...; });
#pragma once

#include "support/fake_robot.h"

#include <json/value.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pilotdeck::test {

class FakeDiagnosisService {
public:
    // The inner args in, the whole envelope ({"result": ...}) out.
    using Script = std::function<Json::Value(const Json::Value& args)>;

    struct Command {
        std::string command;
        Json::Value args;
    };

    explicit FakeDiagnosisService(FakeRobot& robot);

    // Replaces the script of one inner command.
    void on(const std::string& command, Script script);
    // The script of every inner command without one of its own.
    void onOther(Script script);
    // Off: the inner commands are not recorded (a service that runs for hours).
    void setRecording(bool recording);

    std::vector<Command> commands() const;
    // The inner command names, in arrival order.
    std::vector<std::string> names() const;

    static Script success(Json::Value response);
    static Script successWithoutResponse();
    static Script error(const std::string& message, const std::string& code = "bad_request");
    // This envelope as it stands.
    static Script envelope(Json::Value reply);

private:
    struct State {
        std::mutex mutex;
        std::map<std::string, Script> scripts;
        Script other;
        std::vector<Command> commands;
        bool recording = true;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace pilotdeck::test
