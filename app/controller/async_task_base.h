// The controller's handle on one polled item of robot state: at most one request
// of the item in flight, a wait with a deadline, and the sorting of failures into
// unsupported, unparsable and other. The status thread issues tasks, the work
// thread waits on a few while connecting and sweeps all for stale requests; the
// replies arrive on the robot client's IO thread through the task's future.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {

class AsyncTaskBase {
public:
    // timeoutMs is both the deadline of wait and the age of a stale request.
    AsyncTaskBase(int32_t timeoutMs, bool mayBeUnsupported, std::string name);
    virtual ~AsyncTaskBase();
    AsyncTaskBase(const AsyncTaskBase&) = delete;
    AsyncTaskBase& operator=(const AsyncTaskBase&) = delete;

    // A request went out and has not completed.
    virtual bool isPending() = 0;
    // Stops watching the current request; a late answer still reaches the handler.
    virtual void reset() = 0;
    // Blocks up to timeoutMs from now, and gives up early (false) once
    // stillWanted, when given, answers false. True when there was nothing to wait
    // for, on a value, and on an unsupported or unparsable answer (which may
    // switch the item off); false at the deadline or on another SDK error.
    virtual bool wait(const std::function<bool()>& stillWanted = {}) = 0;
    // Sends unless a request is outstanding. A failed previous request is thrown
    // instead, once: the task is reset first, so one bad reply counts once.
    virtual void request() = 0;
    // The result type, for log lines.
    virtual std::string resultTypeName() const = 0;

    // The issuing step: false when switched off or after a failure it handled;
    // connection exceptions (time-out, lost, failed) pass to the caller.
    bool tryRequest();
    // The stale sweep: resets a pending request at least timeoutMs old at nowMs
    // (steady-clock milliseconds); true when it did.
    bool resetIfStale(int64_t nowMs);

    int64_t lastRequestTime() const;
    int32_t timeoutMs() const { return timeoutMs_; }
    bool mayBeUnsupported() const { return mayBeUnsupported_; }
    // Cleared by an unsupported or unparsable answer; stays cleared until
    // resetSupported.
    bool supported() const { return supported_; }
    // Each new connection asks again: it may reach another robot or firmware.
    void resetSupported()
    {
        supported_ = true;
        unsupportedLogged_ = false;
    }
    // The robot answered in a way that shows it lacks the item.
    void switchOff() { supported_ = false; }
    const std::string& name() const { return name_; }

protected:
    // After an unsupported or unparsable answer.
    void switchOffIfAllowed();
    // After an unsupported answer: logged by the item's name once per
    // connection, then switched off when allowed.
    void onUnsupported();

    // Guards the derived task's future and lastRequestTime_; every operation holds it
    // for its whole run, and the robot client's locks are taken after it.
    mutable std::recursive_mutex mutex_;
    int64_t lastRequestTime_ = 0;

private:
    const int32_t timeoutMs_;
    std::atomic<bool> supported_{true};
    std::atomic<bool> unsupportedLogged_{false};
    const bool mayBeUnsupported_;
    const std::string name_;
};

// Every 300 ms on the work thread: resets each stale task of the table.
void sweepStaleRequests(const std::vector<std::shared_ptr<AsyncTaskBase>>& tasks, int64_t nowMs);

} // namespace vemo::robot_platforms::kairon::ctrl
