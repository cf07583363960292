// The configuration reader's warnings without their "Config content" lines, so
// a test states the chain of messages a refused document leaves. Test thread.
#pragma once

#include "support/default_log_capture.h"

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

inline std::vector<std::string> configMessages(pilotdeck::test::DefaultLogCapture& capture)
{
    std::vector<std::string> messages;
    for (const auto& line : capture.textsFrom("vemo.system.config")) {
        if (line.rfind("Config content: ", 0) != 0)
            messages.push_back(line);
    }
    return messages;
}

} // namespace vemo::kairon::pilot_deck::test
