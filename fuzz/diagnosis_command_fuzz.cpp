// Diagnosis commands from a peer: the first line is the command name, the rest the
// argument JSON. Every input must give a reply envelope, never an exception or a hang.
#include "system/util/diagnosis/log_data.h"
#include "system/util/diagnosis_manager.h"
#include "system/util/json_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using LogPayload = vemo::system::util::diagnosis::LogData;

struct Server {
    Server()
    {
        server->registerTopic<LogPayload>("app/log_message");
        // A few live subscriptions so reads and acks reach the topic.
        for (const char* args : {R"({"topic":"app/log_message","options":{"qos":"at_least_once"}})",
                                 R"({"topic":"app/log_message","options":{"qos":"at_most_once"}})"})
            dispatch("topic/subscribe", args);
        dispatch("topic/resumableSubscribe", R"({"topic":"app/log_message","options":{"qos":"resumable_mode"}})");
    }

    Json::Value dispatch(const std::string& command, const std::string& text)
    {
        Json::Value args;
        if (!vemo::system::util::parseJsonText(text, args))
            args = Json::Value(text);
        if (args.isObject())
            args["timeoutInMs"] = 0; // waiting reads would only slow the search down
        return server->dispatchDiagnosisCommand(command, args);
    }

    std::shared_ptr<vemo::message::TopicManager> topics = std::make_shared<vemo::message::TopicManager>();
    std::shared_ptr<vemo::system::util::DiagnosisManager> server =
        std::make_shared<vemo::system::util::DiagnosisManager>(topics);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Server server;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string command = input.substr(0, newline);
    const std::string args = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    server.topics->getTopic<LogPayload>("app/log_message")->publish({0, LogPayload{"fuzz", 1, "m"}});
    Json::Value reply = server.dispatch(command, args);
    const std::string result = reply["result"].asString();
    if (result != "success" && result != "error")
        std::abort();
    return 0;
}
