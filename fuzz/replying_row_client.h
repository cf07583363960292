// A robot client for fuzz targets of robot replies: answers every command at
// once with the reply the target parsed from its input. One thread.
#pragma once

#include "robot_platforms/detail/kairon_row_call.h"
#include "robot_platforms/detail/kairon_row_client.h"

#include <json/value.h>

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

} // namespace pilotdeck::fuzz
