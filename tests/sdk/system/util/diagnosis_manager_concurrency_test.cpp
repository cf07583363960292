/*
 * Runs the diagnosis server against a publisher thread that sends numbered messages about once a
 * millisecond. Readers on other threads check that no number is skipped or repeated, and that
 * acknowledging while messages arrive keeps the sequence intact. The last test sets unsubscribing
 * and closing the topic against reads in progress, where a read may succeed or find its
 * subscription gone. The publisher is stopped and joined at the end of each test, because it
 * refers to the test's local stop flag.
 */
#include "system/util/diagnosis/log_data.h"
#include "system/util/diagnosis_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vemo::system::util {
namespace {

using LogPayload = vemo::system::util::diagnosis::LogData;

class DiagnosisManagerConcurrencyTest : public ::testing::Test {
protected:
    DiagnosisManagerConcurrencyTest() { server->registerTopic<LogPayload>("t"); }

    int32_t subscribe(const char* qos)
    {
        Json::Value args;
        args["topic"] = "t";
        args["options"]["qos"] = qos;
        // Each command refuses the other's modes, so the mode decides which one is sent. No
        // time-out is given, so the 30-second default applies.
        const char* command = std::string(qos) == "resumable_mode" ? "topic/resumableSubscribe" : "topic/subscribe";
        return server->dispatchDiagnosisCommand(command, args)["response"]["subscriptionId"].asInt();
    }

    Json::Value read(int32_t id, bool multiple)
    {
        Json::Value args;
        args["subscriptionId"] = id;
        args["readMultipleMessages"] = multiple;
        return server->dispatchDiagnosisCommand("subscription/read", args); // waits up to 100 ms
    }

    // Publishes until told to stop, so a waiting reader is woken whenever it waits.
    std::thread publisher(std::atomic<bool>& stop)
    {
        // The thread shares ownership of the topic but holds only a reference to the flag, so the
        // flag must outlive the thread.
        auto topic = topics->getTopic<LogPayload>("t");
        return std::thread([topic, &stop] {
            int n = 0;
            while (!stop.load()) {
                // The counter is raised before use, so the first message carries "1".
                topic->publish({0, LogPayload{"s", 1, std::to_string(++n)}});
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }

    // Must be declared before the server, whose initializer uses it.
    std::shared_ptr<vemo::message::TopicManager> topics = std::make_shared<vemo::message::TopicManager>();
    std::shared_ptr<DiagnosisManager> server = std::make_shared<DiagnosisManager>(topics);
};

TEST_F(DiagnosisManagerConcurrencyTest, waiting_reader_receives_messages_in_order_from_another_thread)
{
    // Subscribing before the publisher starts makes message 1 the first one received, which the
    // check against last + 1 relies on.
    int32_t id = subscribe("exact_once");
    std::atomic<bool> stop{false};
    std::thread thread = publisher(stop);
    int last = 0;
    // An empty reply after a timed-out wait adds nothing to the count, so the loop simply asks
    // again.
    for (int received = 0; received < 50;) {
        const Json::Value reply = read(id, false);
        for (const auto& message : reply["response"]) {
            const int n = std::stoi(message["payload"]["logMessage"].asString());
            EXPECT_EQ(n, last + 1);
            last = n;
            ++received;
        }
    }
    stop = true;
    thread.join();
}

TEST_F(DiagnosisManagerConcurrencyTest, resumable_reader_and_acks_keep_up_with_the_publisher)
{
    int32_t id = subscribe("resumable_mode");
    std::atomic<bool> stop{false};
    std::thread thread = publisher(stop);
    int64_t acked = 0;
    while (acked < 50) {
        // Each round confirms what the previous one returned and asks for what follows. If a read
        // returns 1 to 4, acked becomes 4, and the next request acknowledges 4 and starts at 5.
        Json::Value args;
        args["subscriptionId"] = id;
        args["ackSeqNum"] = std::to_string(acked); // applied after this read
        args["startSeqNum"] = std::to_string(acked + 1);
        Json::Value response = server->dispatchDiagnosisCommand("subscription/resumableRead", args)["response"];
        // A wait that ended without messages has a null msg and no usable range; acked stays as it
        // was and the same start is requested again.
        if (!response["msg"].isNull()) {
            EXPECT_EQ(std::stoll(response["info"]["seqNumRange"]["first"].asString()), acked + 1);
            acked = std::stoll(response["info"]["seqNumRange"]["last"].asString());
        }
    }
    stop = true;
    thread.join();
}

TEST_F(DiagnosisManagerConcurrencyTest, unsubscribe_and_topic_loss_during_reads_are_safe)
{
    std::atomic<bool> stop{false};
    std::thread thread = publisher(stop);
    std::vector<std::thread> clients;
    for (int c = 0; c < 4; ++c) {
        clients.emplace_back([this, c] {
            for (int i = 0; i < 20; ++i) {
                int32_t id = subscribe(c % 2 ? "at_most_once" : "at_least_once");
                // Runs alongside the read below, so the subscription may vanish before, during or
                // after it. That is why both success and not_found are accepted.
                std::thread closer([this, id] {
                    Json::Value args;
                    args["subscriptionId"] = id;
                    server->dispatchDiagnosisCommand("subscription/unsubscribe", args);
                });
                Json::Value reply = read(id, true);
                EXPECT_TRUE(reply["result"] == "success" || reply["error"]["code"] == "not_found") << reply;
                // Joined in each round, so the thread never outlives the client that started it.
                closer.join();
            }
        });
    }
    for (auto& client : clients)
        client.join();
    // Made after the clients have finished, so nothing but the closing of the topic can end this
    // subscription.
    int32_t waiting = subscribe("at_least_once");
    std::thread reader([&] {
        // Either reads messages or loses its topic while waiting.
        for (int i = 0; i < 5; ++i) {
            Json::Value reply = read(waiting, true);
            EXPECT_TRUE(reply["result"] == "success" || reply["error"]["code"] == "not_found") << reply;
        }
    });
    // May hit the reader in the middle of a wait. The publisher goes on using its own pointer to
    // the closed topic until it is told to stop.
    topics->getTopic<LogPayload>("t")->close();
    reader.join();
    // With the reader joined and the topic closed, success is no longer acceptable: the
    // subscription has to be gone.
    EXPECT_EQ(read(waiting, true)["error"]["code"], "not_found");
    stop = true;
    thread.join();
}

} // namespace
} // namespace vemo::system::util
