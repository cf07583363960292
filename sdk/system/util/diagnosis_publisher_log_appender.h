// The log output that publishes every accepted record on a diagnosis topic, so that a
// subscribed peer can read the process's log. Built by the log set-up; append runs on
// the log worker thread and costs one lookup and one lock while nobody subscribes.
#pragma once

#include "system/message/topic_manager.h"
#include "system/util/diagnosis/log_data.h"
#include "system/util/log_appender.h"

#include <memory>
#include <string>

namespace vemo::system::util {

class DiagnosisPublisherLogAppender : public LogAppender {
public:
    using Topic = vemo::message::Topic<vemo::system::util::diagnosis::LogData>;

    // Registers the topic with the process's diagnosis server and creates it.
    DiagnosisPublisherLogAppender(LogLevel level, const std::string& topic);

    void append(const std::shared_ptr<const vemo::system::util::LogData>& record) override;

    const std::string& getTopic() const { return topic_; }

private:
    const std::string topic_;
    const std::shared_ptr<vemo::message::TopicManager> topicManager_;
};

} // namespace vemo::system::util
