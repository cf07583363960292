// Any bytes as the robot's configuration text, read for its log publishers
// and written back as the update. Refusals are fine; exceptions and crashes are not.
#include "tools/peer_log/robot_log_config_widget.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck::log_view;
    Json::Value holder;
    LogPublishers publishers;
    if (parseLogPublishers(std::string(reinterpret_cast<const char*>(data), size), holder, publishers))
        logPublishersUpdate(holder, publishers);
    return 0;
}
