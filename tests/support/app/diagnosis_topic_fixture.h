// The fake robot's diagnosis service behind a connected TCP client, scripted
// for topic tests: each "topic/subscribe" gets the next id from 7, unsubscribes
// succeed, and each read answers the next batch queued for its subscription
// (an empty array when none is). Test thread; scripts run on the robot's thread.
#pragma once

#include "host_api/controller/i_robot_diagnosis_proxy.h"
#include "robot_platforms/diagnosis/system_event_message.h"
#include "robot_platforms/diagnosis/topic_manager.h"
#include "robot_platforms/kairon_diagnosis_provider.h"
#include "support/connected_client.h"
#include "support/fake_diagnosis_service.h"
#include "support/json_text.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
// The log source of the proxy that relays the topics.
inline const char* const relayLog = "vemo.kairon.pilot_deck.RobotDiagnosisProxy";

// A payload type of some plug-in's topic.
struct OtherPayload {
    int value = 0;
};
} // namespace vemo::kairon::pilot_deck::test

template <>
struct vemo::robot_platforms::diagnosis::TopicMessageDecoder<vemo::kairon::pilot_deck::test::OtherPayload> {
    static message::Message<vemo::kairon::pilot_deck::test::OtherPayload> decode(const Json::Value& value)
    {
        return {value["timestamp"].asInt64(), {value["payload"]["value"].asInt()}};
    }
};

namespace vemo::kairon::pilot_deck::test {

using SystemEvent = core::DiagnosisInfoInternalSystemEvent;
using SystemEventBatch = boost::shared_ptr<std::vector<message::Message<SystemEvent>>>;
using Names = std::vector<std::string>;

class DiagnosisTopicFixture : public ::testing::Test {
protected:
    DiagnosisTopicFixture()
    {
        service.on("topic/subscribe", [queue = queue_](const Json::Value&) {
            std::lock_guard<std::mutex> lock(queue->mutex);
            return success(Json::Value(Json::objectValue), "subscriptionId", queue->nextId++);
        });
        service.on("subscription/unsubscribe", pilotdeck::test::FakeDiagnosisService::successWithoutResponse());
        service.on("subscription/read", [queue = queue_](const Json::Value& args) {
            std::lock_guard<std::mutex> lock(queue->mutex);
            std::deque<Json::Value>& replies = queue->replies[args["subscriptionId"].asInt()];
            if (replies.empty())
                return success(Json::Value(Json::arrayValue));
            Json::Value reply = replies.front();
            replies.pop_front();
            return reply;
        });
    }

    // The next read of that subscription gets these system-event codes.
    void queueEvents(int subscriptionId, const std::vector<int>& codes)
    {
        Json::Value messages(Json::arrayValue);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            Json::Value message;
            message["timestamp"] = static_cast<Json::UInt>(i + 1);
            message["payload"]["internalSystemEvent"] = codes[i];
            messages.append(message);
        }
        queueReply(subscriptionId, success(messages));
    }
    // The next read of that subscription gets this whole envelope.
    void queueReply(int subscriptionId, Json::Value envelope)
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->replies[subscriptionId].push_back(std::move(envelope));
    }

    // The next read of that subscription gets these message elements.
    void queueMessages(int subscriptionId, const std::vector<Json::Value>& messages)
    {
        Json::Value response(Json::arrayValue);
        for (const Json::Value& one : messages) response.append(one);
        queueReply(subscriptionId, success(response));
    }
    // One read of the topic on that proxy, whatever its interval; false when it has none.
    static bool pollTopic(IRobotDiagnosisProxy& proxy, const std::string& topic)
    {
        const auto topicProxy = proxy.findTopicProxy(topic);
        if (!topicProxy) return false;
        topicProxy->update();
        return true;
    }

    std::string argsOf(std::size_t index) const
    {
        return pilotdeck::test::compactJson(service.commands().at(index).args);
    }

    static std::vector<int> codesOf(const SystemEventBatch& batch)
    {
        std::vector<int> codes;
        for (const auto& message : *batch)
            codes.push_back(message.payload.internalSystemEvent);
        return codes;
    }

    pilotdeck::test::FakeRobot robot;
    pilotdeck::test::FakeDiagnosisService service{robot};
    boost::shared_ptr<robot_platforms::detail::KaironTcpClient> client = pilotdeck::test::connectedClient(robot);
    boost::shared_ptr<robot_platforms::diagnosis::TopicManager> manager = robot_platforms::diagnosis::TopicManager::create(
        boost::make_shared<robot_platforms::KaironDiagnosisProvider>(client));

private:
    struct Queue {
        std::mutex mutex;
        int nextId = 7;
        std::map<int, std::deque<Json::Value>> replies;
    };

    static Json::Value success(Json::Value response, const char* member = nullptr, int value = 0)
    {
        if (member != nullptr)
            response[member] = value;
        Json::Value envelope;
        envelope["result"] = "success";
        envelope["response"] = response;
        return envelope;
    }

    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

} // namespace vemo::kairon::pilot_deck::test
