#include "system/util/detail/log_queue.h"

#include <algorithm>
#include <chrono>

namespace vemo::system::util::detail {
namespace {

// While producers are busy the consumer lets up to this long pass for a full
// batch to gather: they then need not wake it, nor meet it at the lock, for
// every record.
constexpr auto gatherTime = std::chrono::microseconds(50);

} // namespace

LogQueue::LogQueue(size_t bound) : bound_(bound), ring_(bound) {}

void LogQueue::push(Record record)
{
    std::unique_lock<SpinningMutex> lock(mutex_);
    while (count_ >= bound_) {
        if (std::this_thread::get_id() == consumer_) {
            overflow_.push_back(std::move(record));
            return;
        }
        ++waitingProducers_;
        roomFree_.wait(lock);
        --waitingProducers_;
    }
    ring_[(head_ + count_) % bound_] = std::move(record);
    queued_.store(++count_, std::memory_order_relaxed);
    const bool wake = consumerIdle_;
    lock.unlock();
    if (wake)
        consumerWake_.notify_one();
}

void LogQueue::becomeConsumer()
{
    std::lock_guard<SpinningMutex> lock(mutex_);
    consumer_ = std::this_thread::get_id();
}

void LogQueue::stop()
{
    {
        std::lock_guard<SpinningMutex> lock(mutex_);
        stopped_ = true;
    }
    consumerWake_.notify_one();
}

void LogQueue::gather() const
{
    const auto end = std::chrono::steady_clock::now() + gatherTime;
    // Spins rather than yields: a yielding consumer on a busy machine comes back
    // too late and lets the queue fill.
    while (queued_.load(std::memory_order_relaxed) < maxBatch && std::chrono::steady_clock::now() < end)
        for (int i = 0; i < 32; ++i)
            __builtin_ia32_pause();
}

size_t LogQueue::takeBatch(std::vector<Record>& batch)
{
    std::unique_lock<SpinningMutex> lock(mutex_);
    // Records that piled up while the last batch was written mean busy producers;
    // a consumer that found nothing sleeps at once and takes what woke it.
    if (count_ > 0 && count_ < maxBatch && !stopped_) {
        lock.unlock();
        gather();
        lock.lock();
    }
    while (count_ == 0 && !stopped_) {
        consumerIdle_ = true;
        consumerWake_.wait(lock);
        consumerIdle_ = false;
    }
    const size_t first = head_;
    const size_t taken = std::min(count_, maxBatch);
    lock.unlock();
    // Producers only write behind the last queued record, so the taken slots
    // can be emptied without the lock; they are handed back below.
    for (size_t i = 0; i < taken; ++i)
        batch.push_back(std::move(ring_[(first + i) % bound_]));
    lock.lock();
    head_ = (first + taken) % bound_;
    count_ -= taken;
    refillFromOverflow();
    queued_.store(count_, std::memory_order_relaxed);
    const bool wakeProducers = waitingProducers_ > 0 && count_ < bound_;
    lock.unlock();
    if (wakeProducers)
        roomFree_.notify_all();
    return taken;
}

void LogQueue::refillFromOverflow()
{
    size_t moved = 0;
    for (; moved < overflow_.size() && count_ < bound_; ++moved, ++count_)
        ring_[(head_ + count_) % bound_] = std::move(overflow_[moved]);
    overflow_.erase(overflow_.begin(), overflow_.begin() + moved);
}

} // namespace vemo::system::util::detail
