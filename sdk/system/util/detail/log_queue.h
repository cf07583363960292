// The log manager's bounded record queue: many producers, one consumer (the log
// worker). When full, producers wait (nothing is dropped); the consumer's own
// records go past the bound, since it cannot wait for itself.
#pragma once

#include "system/util/detail/spinning_mutex.h"
#include "system/util/log_data.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

namespace vemo::system::util::detail {

class LogQueue {
public:
    using Record = std::shared_ptr<const LogData>;
    static constexpr size_t maxBatch = 128;

    explicit LogQueue(size_t bound);
    LogQueue(const LogQueue&) = delete;
    LogQueue& operator=(const LogQueue&) = delete;

    // Any thread; waits while the queue holds its bound.
    void push(Record record);
    // Consumer: the calling thread becomes the one whose records are never held back.
    void becomeConsumer();
    // Consumer: waits for records and appends up to maxBatch of them in queue
    // order; 0 once stopped with nothing left.
    size_t takeBatch(std::vector<Record>& batch);
    // Lets the consumer end after the records already queued.
    void stop();

private:
    void gather() const;
    void refillFromOverflow();

    // count_, readable without the lock while the consumer gathers; on a line of
    // its own so that the consumer's polling leaves the lock's line alone.
    alignas(64) std::atomic<size_t> queued_{0};
    alignas(64) SpinningMutex mutex_;
    const size_t bound_;
    std::vector<Record> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
    std::vector<Record> overflow_;  // the consumer's records while the ring was full
    size_t waitingProducers_ = 0;
    bool consumerIdle_ = false;
    bool stopped_ = false;
    std::thread::id consumer_;
    std::condition_variable_any consumerWake_;
    std::condition_variable_any roomFree_;
};

} // namespace vemo::system::util::detail
