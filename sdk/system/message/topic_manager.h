// Registry of in-process topics by name and payload type. Registries themselves are
// process-wide by name ("diagnosis" serves the log topics); any thread may use them.
#pragma once

#include "system/generic_map.h"
#include "system/message/topic.h"

#include <memory>
#include <mutex>
#include <string>

namespace vemo::message {

class TopicManager {
public:
    // The registry of that name, made on first use and kept for the process's life.
    static std::shared_ptr<TopicManager> getInstance(const std::string& name);

    TopicManager() = default;
    TopicManager(const TopicManager&) = delete;
    TopicManager& operator=(const TopicManager&) = delete;

    // The topic of that name and payload type; a missing entry, or one of another
    // payload type, is replaced by a new topic.
    template <typename T>
    std::shared_ptr<Topic<T>> getTopic(const std::string& name)
    {
        using Held = std::shared_ptr<Topic<T>>;
        std::lock_guard<std::mutex> lock(mutex_);
        if (topics_.contains<Held>(name))
            return topics_.get<Held>(name);
        auto topic = std::make_shared<Topic<T>>(name);
        topics_.set<Held>(name, topic);
        return topic;
    }

private:
    std::mutex mutex_;
    vemo::system::GenericMap<std::string> topics_;
};

} // namespace vemo::message
