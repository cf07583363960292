// A robot client for fuzz targets of robot replies: answers every command at
// once with the reply the target parsed from its input. One thread.
#pragma once

#include "robot_platforms/detail/kairon_row_call.h"
#include "robot_platforms/detail/kairon_row_client.h"
#include "robot_platforms/diagnosis/topic_manager.h"
#include "robot_platforms/kairon_diagnosis_provider.h"
#include "system/util/json_text.h"

#include <boost/make_shared.hpp>
#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace pilotdeck::fuzz {

class ReplyingRowClient : public vemo::robot_platforms::detail::KaironRowClient {
public:
    std::string getHost() const override { return "fuzz"; }
    Json::Value reply;

protected:
    void send(vemo::robot_platforms::detail::KaironRowCall& call) override
    {
        call.completion().reply(boost::system::error_code(), reply);
    }
};

// A diagnosis topic manager whose every request gets the reply loaded last.
struct ReplyingDiagnosis {
    boost::shared_ptr<ReplyingRowClient> client = boost::make_shared<ReplyingRowClient>();
    boost::shared_ptr<vemo::robot_platforms::diagnosis::TopicManager> manager =
        vemo::robot_platforms::diagnosis::TopicManager::create(
            boost::make_shared<vemo::robot_platforms::KaironDiagnosisProvider>(client));

    // False when the input is no JSON text.
    bool load(const uint8_t* data, size_t size)
    {
        const char* text = reinterpret_cast<const char*>(data);
        return vemo::system::util::parseJsonText(text, text + size, client->reply);
    }
};

} // namespace pilotdeck::fuzz
