#include "system/message/topic_manager.h"

#include <map>

namespace vemo::message {

std::shared_ptr<TopicManager> TopicManager::getInstance(const std::string& name)
{
    // Never destroyed: publishers may still log while static objects go away.
    static auto* registryMutex = new std::mutex;
    static auto* registry = new std::map<std::string, std::shared_ptr<TopicManager>>;
    std::lock_guard<std::mutex> lock(*registryMutex);
    auto& manager = (*registry)[name];
    if (!manager)
        manager = std::make_shared<TopicManager>();
    return manager;
}

} // namespace vemo::message
