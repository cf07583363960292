/*
 * Serves a configurable device by registering responders that share two objects: the configuration
 * text behind a mutex, and a presence that the caller gets back to steer them. A request first
 * meets the presence, which may drop it untouched, then acts on the configuration, and only then
 * has its reply replaced or delayed. Reads and resets go through one common wrapper, while the
 * upload has its own responder because its presence checks differ.
 */
#include "support/simulated_device/simulated_device.h"

#include <memory>
#include <mutex>

namespace pilotdeck::test {
namespace {

// What the device holds now; shared by its responders.
struct DeviceState {
    explicit DeviceState(const std::string& start) : first(start), configuration(start) {}
    std::mutex mutex;
    // Const, so it can be read without the mutex; a reset copies it back over configuration.
    const std::string first;
    // Read and replaced only with mutex held.
    std::string configuration;
};

FakeRestReply ok(std::string body = "ok")
{
    FakeRestReply reply;
    reply.body = std::move(body);
    return reply;
}

// What a device that went away gives: the request taken, the connection closed without a word.
FakeRestReply noAnswer()
{
    FakeRestReply reply;
    reply.raw = std::string();
    reply.close = true;
    return reply;
}

} // namespace

const std::string& simulatedDeviceConfiguration()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Sensor ids 1, 2 and 3 occur both in the sensor_hub ports and in the kairond sensors
    // list.
    static const std::string text = R"({
  "base": {
    "system": {"mode_type": 0},
    "user": {"base_type": "SIM-1", "base_version": {"major": 1, "minor": 4, "revision": 2, "suffix": "sim"},
             "power_off_timeout": 600, "pmu_enable": 1,
             "sensor_hub": {"channel": 1, "channel_1_baudrate": 115200, "channel_2_baudrate": 115200,
                            "sensor1": {"bumper": {"number": 2, "mask": 0, "port": [{"type": 1, "id": 1, "yaw": 20},
                                                                                   {"type": 1, "id": 2, "yaw": 341}]},
                                        "ultra": {"number": 1, "mask": 0, "port": [{"type": 1, "id": 3, "yaw": 0,
                                                                                   "distance_limit": 250}]}}}}
  },
  "kairond": {
    "lidar": {"installation_pose": {"x": 0.18, "y": 0.0, "yaw": 0.0}, "reverse_installation": false,
              "hibernate_time": 300, "filter_out_radius": 0.25,
              "aperture": [{"start": -2.0943951, "size": 1.5707963}, {"start": 0.5235988, "size": 1.5707963}]},
    "base": {"sensors": [
      {"type": "bumper", "id": 1, "installation_pose": {"x": 0.32, "y": 0.12, "yaw": 0.35}},
      {"type": "bumper", "id": 2, "installation_pose": {"x": 0.32, "y": -0.12, "yaw": -0.35}},
      {"type": "sonar", "id": 3, "installation_pose": {"x": 0.33, "z": 0.2}, "max_distance": 2.5}]},
    "motion": {"max_speed": 0.6}
  },
  "agent": {"report": {"interval": 5}}
}
)";
    return text;
}

std::shared_ptr<SimulatedDevicePresence> serveSimulatedDevice(FakeRestRobot& device, const std::string& configuration)
{
    // The responders hold this by shared pointer, since they run after this function has returned.
    const auto state = std::make_shared<DeviceState>(configuration);
    const auto presence = std::make_shared<SimulatedDevicePresence>();
    // Each route answers only while the device is there, and as late as it is told.
    const auto route = [&device, presence](const std::string& method, const std::string& target,
                                           FakeRestRobot::Responder answer) {
        // The inner lambda must not capture device or route by reference: it outlives this call,
        // so it owns its copy of answer and shares presence.
        device.on(method, target, [presence, answer = std::move(answer)](const FakeRestRequest& request) {
            if (presence->gone())
                return noAnswer();
            // The request takes effect before the closing check, so a reset that gets no answer
            // has still restored the configuration.
            FakeRestReply reply = answer(request);
            if (presence->closesAfterTaking(false))
                reply = noAnswer();
            // Set last, because noAnswer() above makes a new reply and would lose an earlier
            // delay.
            reply.delay = presence->answerDelay(false);
            return reply;
        });
    };
    route("GET", "/?", [](const FakeRestRequest&) { return ok("<html><body>simulated device</body></html>"); });
    route("GET", "/service/system/components/vexel.config?", [state](const FakeRestRequest&) {
        std::lock_guard<std::mutex> lock(state->mutex);
        // The text is copied into the reply while the lock is held, so a later upload cannot alter
        // this answer.
        return ok(state->configuration);
    });
    device.on("PUT", "/service/system/vexel/config", [state, presence](const FakeRestRequest& request) {
        // Must come before the gone() check: after goAwayOnUpload() this call makes the device
        // gone, so this very upload is dropped and the old configuration stays.
        presence->uploadArrives();
        if (presence->gone())
            return noAnswer();
        std::lock_guard<std::mutex> lock(state->mutex);
        // The body is stored as it came, without being parsed, and is kept even if the connection
        // then closes unanswered.
        state->configuration = request.body;
        FakeRestReply reply = presence->closesAfterTaking(true) ? noAnswer() : ok();
        reply.delay = presence->answerDelay(true);
        return reply;
    });
    route("GET", "/service/system/vexel/config/:reset?", [state](const FakeRestRequest&) {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->configuration = state->first;
        return ok();
    });
    return presence;
}

} // namespace pilotdeck::test
