// The simulated robot's logs and diagnosis service: its topics (the log
// stream the peer log reads, the eyeshot map the sensor map shows, an empty
// system-event stream), the customer log with the same lines, and the audit
// log's records. One log line a second since the start, from the robot's
// clock. The fake robot's thread only.
#pragma once

#include "support/fake_diagnosis_service.h"
#include "support/fake_robot.h"
#include "support/simulated_robot/simulated_motion.h"
#include "support/simulated_robot/simulated_room.h"

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace pilotdeck::test {

class SimulatedLogs {
public:
    static constexpr int64_t mostLinesARead = 50;

    // `seconds`: the robot's clock.
    SimulatedLogs(const SimulatedRoom& room, SimulatedMotion& motion, std::function<double()> seconds);

    void serve(FakeRobot& robot);

    // The text of log line `number` (from 1), and the level it is logged at.
    static std::string line(int64_t number);
    static int32_t level(int64_t number);

private:
    struct Subscription {
        std::string topic;
        int64_t lastLine = 0;
    };

    void serveDiagnosis(FakeRobot& robot);
    Json::Value read(Subscription& subscription);
    Json::Value eyeshotMessage();
    Json::Value customerLog(const std::string& command, const Json::Value& args) const;
    int64_t linesSoFar() const;
    uint32_t stamp() const;

    const SimulatedRoom& room_;
    SimulatedMotion& motion_;
    const std::function<double()> seconds_;
    std::unique_ptr<FakeDiagnosisService> diagnosis_;
    std::map<int32_t, Subscription> subscriptions_;
    int32_t lastSubscription_ = 0;
};

} // namespace pilotdeck::test
