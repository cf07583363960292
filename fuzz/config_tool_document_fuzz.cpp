// A robot configuration from anywhere (a file, a robot), any text: read into
// the record, written back, encoded and exported as C source, all in memory.
// Refusals are fine; crashes, hangs and a comment that closes before its end
// are not.
#include "config_tool/binary/config_binary.h"
#include "config_tool/document/robot_config.h"
#include "config_tool/export/config_c_source.h"

#include "json_or_text.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void exportInMemory(const Json::Value& document)
{
    std::vector<uint8_t> bytes;
    std::string error;
    vemo::kairon::pilot_deck::serializeConfigBinary(document, bytes, error);
    const std::string text = vemo::kairon::pilot_deck::composeConfigCSource(document, bytes);
    // The only "*/" is the one that ends the header comment.
    if (text.find("*/") != text.find("\n*/\n\n#include <stdint.h>") + 1)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck;
    const Json::Value document = jsonOrText(data, size);
    RobotConfig config;
    ConfigItemSet selected;
    config.fromJson(document, selected);
    for (const bool forRobot : {false, true}) {
        Json::Value written;
        config.toJson(written, forRobot, !forRobot, document, selected);
        exportInMemory(written);
    }
    exportInMemory(document);
    return 0;
}
