// A channel over in-memory byte queues for driver-stack tests: the test
// scripts what each wait-and-read of the receive thread yields (bytes, a
// failed wait, an announced read that returns 0 bytes) and sees every write.
// A write can be made to never complete: it then takes its bound and answers
// ResultTimeout, as a stuck serial line does. A responder can answer each
// write with reads, as a device does. Test thread plus the channel's threads;
// every wait of the test has a deadline.
#pragma once

#include "lidar/net/channel.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace pilotdeck::test {

class MemoryChannel : public kx::net::Channel {
public:
    explicit MemoryChannel(kx::net::Protocol& protocol) : Channel(protocol) {}
    ~MemoryChannel() override { stop(); }

    // As a transport that opened its link.
    void open()
    {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            interrupted_ = false;
        }
        clearClosedFlags();
        start();
    }

    // Each push is what one read returns.
    void pushRead(std::vector<uint8_t> bytes) { push({Step::bytes, std::move(bytes)}); }
    void pushFailedWait() { push({Step::failedWait, {}}); }
    void pushZeroRead() { push({Step::zeroRead, {}}); }
    // Writes from now on wait this long and answer ResultTimeout (zero: complete at once).
    void setStuckWrites(std::chrono::milliseconds bound)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stuckFor_ = bound;
    }

    // Called on the transmit thread after each completed write; every buffer
    // it returns becomes one read.
    using Responder = std::function<std::vector<std::vector<uint8_t>>(const std::vector<uint8_t>& written)>;
    void setResponder(Responder responder)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        responder_ = std::move(responder);
    }

    std::vector<std::vector<uint8_t>> writes() const
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return writes_;
    }
    // False when the scripted reads were not all taken within the deadline.
    bool waitReadsTaken(std::chrono::milliseconds deadline = std::chrono::seconds(5))
    {
        std::unique_lock<std::mutex> guard(mutex_);
        return changed_.wait_for(guard, deadline, [this] { return script_.empty(); });
    }

protected:
    kx::Result writeBytes(const uint8_t* bytes, uint32_t length) override
    {
        std::unique_lock<std::mutex> guard(mutex_);
        if (stuckFor_.count() > 0) {
            changed_.wait_for(guard, stuckFor_, [] { return false; });
            return kx::ResultTimeout;
        }
        writes_.emplace_back(bytes, bytes + length);
        changed_.notify_all();
        const Responder responder = responder_;
        const std::vector<uint8_t> written = writes_.back();
        guard.unlock();
        if (responder) {
            for (auto& read : responder(written)) pushRead(std::move(read));
        }
        return kx::ResultOk;
    }

    kx::Result readBytes(uint8_t* buffer, uint32_t capacity, uint32_t& count) override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        count = 0;
        if (script_.empty()) return kx::ResultFailed;
        Step step = std::move(script_.front());
        script_.pop_front();
        changed_.notify_all();
        if (step.kind == Step::bytes) {
            count = std::min<uint32_t>(capacity, static_cast<uint32_t>(step.data.size()));
            std::copy(step.data.begin(), step.data.begin() + count, buffer);
        }
        return kx::ResultOk;
    }

    kx::Result waitReadable(uint32_t& available) override
    {
        std::unique_lock<std::mutex> guard(mutex_);
        available = 0;
        if (!changed_.wait_for(guard, std::chrono::seconds(1), [this] { return interrupted_ || !script_.empty(); }) ||
            interrupted_) {
            return kx::ResultTimeout;
        }
        const Step& step = script_.front();
        if (step.kind == Step::failedWait) {
            script_.pop_front();
            changed_.notify_all();
            return kx::ResultFailed;
        }
        available = step.kind == Step::bytes ? static_cast<uint32_t>(step.data.size()) : 1;
        return kx::ResultOk;
    }

    void interruptWaits() override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        interrupted_ = true;
        changed_.notify_all();
    }

private:
    struct Step {
        enum Kind { bytes, failedWait, zeroRead } kind;
        std::vector<uint8_t> data;
    };

    void push(Step step)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        script_.push_back(std::move(step));
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Step> script_;
    std::vector<std::vector<uint8_t>> writes_;
    Responder responder_;
    std::chrono::milliseconds stuckFor_{0};
    bool interrupted_ = false;
};

} // namespace pilotdeck::test
