// One subscription on a Topic<T>: its options, identity and reading position. Made by
// Topic::subscribe, used by the diagnosis server's threads; every operation locks the
// topic, which guards the subscriber's state as well. Destruction detaches it.
#pragma once

#include "system/message/message.h"
#include "system/util/diagnosis/command_records.h"
#include "system/util/diagnosis/resumable_read_result.h"

#include <boost/optional.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vemo::message {

template <typename T> class Topic;

template <typename T>
class TopicSubscriber {
public:
    using Options = vemo::system::util::diagnosis::SubscriptionOptions;
    using Messages = std::vector<Message<T>>;

    TopicSubscriber(const TopicSubscriber&) = delete;
    TopicSubscriber& operator=(const TopicSubscriber&) = delete;
    ~TopicSubscriber();

    const std::shared_ptr<const std::string>& uuid() const { return uuid_; }
    const Options& options() const { return options_; }
    int64_t lastSeqNum() const;
    bool isAttached() const;

    // Messages after the last delivered one (one, or all when `multiple`), waiting once
    // up to `timeout` for a publication when there are none. nullopt when the
    // subscription is resumable or has no topic (also when it lost it while waiting).
    boost::optional<Messages> read(bool multiple, std::chrono::milliseconds timeout);

    // Reads first, acknowledges second; every number -1 when not resumable or detached.
    vemo::system::util::diagnosis::ResumableReadResult<T> resumableRead(
        const vemo::system::util::diagnosis::ResumableReadRequest& request, std::chrono::milliseconds timeout);

    // Returns the last acknowledged number and fills the held range and latest number;
    // -1 and nothing filled when not resumable or detached.
    int64_t ack(int64_t seqNum, vemo::system::util::diagnosis::SeqNumRange& held, int64_t& latest);

private:
    friend class Topic<T>;
    TopicSubscriber(std::shared_ptr<Topic<T>> topic, const Options& options);

    const std::shared_ptr<Topic<T>> topic_; // null when made on a closed topic
    const Options options_;
    const std::shared_ptr<const std::string> uuid_;
    // Guarded by the topic's mutex.
    bool attached_ = false;
    int64_t lastSeqNum_ = 0;
    std::chrono::steady_clock::time_point lastActivity_;
};

} // namespace vemo::message
