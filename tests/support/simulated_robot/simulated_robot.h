// One robot of the fake robot executable: the one fake robot, on a port of
// 127.0.0.1, scripted as a robot with state in the SimulatedRoom. It keeps
// what it is sent (artifacts, maps, settings), drives where motion commands
// send it (sweeps too) and laps the room while nothing does, keeps its track,
// reports its sensors, health, logs and features, and answers the words the
// program never sends with a result of their type (or its own error where a
// word needs hardware it lacks). The replies run on the fake robot's thread and
// read the clock there.
#pragma once

#include "support/fake_robot.h"
#include "support/simulated_robot/simulated_artifacts.h"
#include "support/simulated_robot/simulated_driving.h"
#include "support/simulated_robot/simulated_health.h"
#include "support/simulated_robot/simulated_logs.h"
#include "support/simulated_robot/simulated_maps.h"
#include "support/simulated_robot/simulated_motion.h"
#include "support/simulated_robot/simulated_room.h"
#include "support/simulated_robot/simulated_sensors.h"
#include "support/simulated_robot/simulated_settings.h"
#include "support/simulated_robot/simulated_sweeps.h"
#include "support/simulated_robot/simulated_track.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pilotdeck::test {

class SimulatedRobot {
public:
    // Seconds since the robot started, by the steady clock.
    static SimulatedMotion::Clock steadyClock();

    // Port 0: one the system picks. Throws boost::system::system_error when the
    // port cannot be had. `faulty`: it reports a health error until cleared.
    SimulatedRobot(uint16_t port, const std::string& serial, SimulatedMotion::Clock clock = steadyClock(),
                   bool faulty = false);

    uint16_t port() const { return robot_.port(); }
    // Requests taken since the start, from any thread.
    std::size_t requestCount() const { return robot_.requestCount(); }
    // Off from the start, for long runs; while on, requests() keeps what arrives.
    void setRecording(bool recording) { robot_.setRecording(recording); }
    // The requests taken while recording, in arrival order, from any thread.
    std::vector<Json::Value> requests() const { return robot_.requests(); }
    // What its state answered while recording ({"request_id", "result"}), in
    // order; the words answered with a default of their type are not among them.
    std::vector<Json::Value> replies() const { return robot_.replies(); }
    // The robot goes off the network: its connections close and every new one
    // is closed at once, until it comes back.
    void dropConnections()
    {
        robot_.setHangUpOnAccept(true);
        robot_.closeAll();
    }
    void acceptConnections() { robot_.setHangUpOnAccept(false); }
    // The robot's process is killed with requests it has not answered: its
    // connections are reset, and new ones are closed at once. Any thread.
    void kill()
    {
        robot_.setHangUpOnAccept(true);
        robot_.resetAll();
    }
    // A stopped robot process: its connections stay open but nothing more is
    // read or answered; what the client sends meanwhile waits in the sockets
    // and is answered in order once it answers again, also what a read under
    // way when it stops brings. Any thread.
    void stopAnswering();
    void resumeAnswering();
    // While held, the area map answers what it last answered; its areas are
    // still changed, read and answered directly as sent. Any thread.
    void holdAreaMap(bool held) { maps_.holdAreaMap(held); }
    // While held, the word's requests are neither applied nor answered; at
    // release they are, in arrival order, as the robot would have. Any thread.
    void holdWord(const std::string& word);
    void releaseWord(const std::string& word);
    // As an older robot: the word is answered as a command it does not have. Any thread.
    void lackWord(const std::string& word) { robot_.on(word, FakeRobot::unsupported()); }
    // The word's next request is answered as before, and then the robot stops
    // answering, as stopAnswering. Any thread.
    void stopAnsweringAfter(const std::string& word);
    // On its dock, charging from the mains with a full battery, from the next report on. Any thread.
    void chargeOnDock() { sensors_.chargeOnDock(); }
    // The words it answers with a default of their row's type.
    const std::set<std::string>& cannedWords() const { return cannedWords_; }

private:
    struct HeldRequest {
        Json::Value request;
        FakeRobotPeer* peer;
    };
    struct HeldWord {
        FakeRobot::Responder original;
        std::vector<HeldRequest> requests;
    };

    uint64_t milliseconds() const;

    const SimulatedRoom room_;
    const SimulatedMotion::Clock clock_;
    SimulatedMotion motion_;
    SimulatedArtifacts artifacts_;
    SimulatedMaps maps_;
    SimulatedSettings settings_;
    SimulatedSensors sensors_;
    SimulatedLogs logs_;
    SimulatedDriving driving_;
    SimulatedSweeps sweeps_;
    SimulatedTrack track_;
    SimulatedHealth health_;
    std::set<std::string> cannedWords_;
    // The robot's thread only.
    std::map<std::string, HeldWord> held_;
    FakeRobot robot_;  // last: its thread stops before the rest goes
};

} // namespace pilotdeck::test
