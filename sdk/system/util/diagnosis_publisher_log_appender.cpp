/*
 * Forwards log records to a diagnosis topic, in the same "diagnosis" registry the server
 * subscribes peers on. The constructor registers the topic; append then publishes a copy of each
 * record while somebody subscribes.
 */
#include "system/util/diagnosis_publisher_log_appender.h"

#include "system/util/clocks.h"
#include "system/util/diagnosis_manager.h"

namespace vemo::system::util {

DiagnosisPublisherLogAppender::DiagnosisPublisherLogAppender(LogLevel level, const std::string& topic)
    : LogAppender(level), topic_(topic), topicManager_(vemo::message::TopicManager::getInstance("diagnosis"))
{
    DiagnosisManager::getInstance()->registerTopic<vemo::system::util::diagnosis::LogData>(topic_);
    topicManager_->getTopic<vemo::system::util::diagnosis::LogData>(topic_);
}

void DiagnosisPublisherLogAppender::append(const std::shared_ptr<const vemo::system::util::LogData>& record)
{
    // Looked up per record: another payload type may have taken the name meanwhile.
    auto topic = topicManager_->getTopic<vemo::system::util::diagnosis::LogData>(topic_);
    // Leaving here spares copying the record's strings when nobody would receive them.
    if (topic->getSubscriptionCount() == 0)
        return;
    vemo::message::Message<vemo::system::util::diagnosis::LogData> message;
    // Steady clock time: good for order and intervals between records, not a time of day.
    message.timestamp = steadyClockMilliseconds();
    message.payload.logSource = record->logSource;
    message.payload.logLevel = record->logLevel;
    message.payload.logMessage = record->stringOfLog;
    topic->publish(message);
}

} // namespace vemo::system::util
