// The configurable device of the device configuration tool, simulated on the
// REST stand-in: it answers on its root, serves one configuration (of the
// generic model, type 0, unless told another), takes an upload as its
// configuration and goes back to the first one on a reset. Its three sensors
// (bumpers 1 and 2 and sonar 3, each of model 1 on sensor board 1) are parts
// the tool's shipped catalogue knows. Used by the pilotdeck_fake_device program and
// by the tool's tests; the responders run on the stand-in's thread.
#pragma once

#include "support/fake_rest_robot.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace pilotdeck::test {

// The configuration the device starts with, as JSON text.
const std::string& simulatedDeviceConfiguration();

// Whether the device is there, and how soon it answers. Gone, it takes each
// request and closes the connection without an answer, as a device switched
// off mid-request does, and changes nothing it holds. Slow, it does what it is
// asked at once and sends its answer that much later, as a busy device does.
// Closing after taking, it does what it is asked and closes the connection
// without an answer (as late as it would have answered), as a device that
// restarts on a change does. Any thread.
class SimulatedDevicePresence {
public:
    // Every answer that much later, or with uploadsOnly those to an upload.
    void answerAfter(std::chrono::milliseconds delay, bool uploadsOnly = false)
    {
        uploadDelayMs_ = delay.count();
        delayMs_ = uploadsOnly ? 0 : delay.count();
    }
    std::chrono::milliseconds answerDelay(bool upload) const
    {
        return std::chrono::milliseconds(upload ? uploadDelayMs_.load() : delayMs_.load());
    }
    // Every request, or with uploadsOnly each upload, done and then left unanswered.
    void closeAfterTaking(bool uploadsOnly = false)
    {
        closesAfterUpload_ = true;
        closesAfterOther_ = !uploadsOnly;
    }
    bool closesAfterTaking(bool upload) const { return upload ? closesAfterUpload_.load() : closesAfterOther_.load(); }
    void goAway() { gone_ = true; }
    // Goes away as the next upload arrives, before it takes it.
    void goAwayOnUpload() { leavesOnUpload_ = true; }
    void comeBack() { gone_ = leavesOnUpload_ = closesAfterUpload_ = closesAfterOther_ = false; }
    bool gone() const { return gone_; }
    // The device's side of an upload's arrival.
    void uploadArrives()
    {
        if (leavesOnUpload_.exchange(false))
            gone_ = true;
    }

private:
    std::atomic<bool> gone_{false};
    std::atomic<bool> leavesOnUpload_{false};
    std::atomic<bool> closesAfterUpload_{false};
    std::atomic<bool> closesAfterOther_{false};
    std::atomic<int64_t> delayMs_{0};
    std::atomic<int64_t> uploadDelayMs_{0};
};

// Scripts the device's routes on the stand-in; the device is there at first,
// holding configuration (JSON text), and a reset brings that one back.
std::shared_ptr<SimulatedDevicePresence> serveSimulatedDevice(
    FakeRestRobot& device, const std::string& configuration = simulatedDeviceConfiguration());

} // namespace pilotdeck::test
