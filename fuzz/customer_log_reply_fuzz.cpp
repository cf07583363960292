// Customer-log replies from a robot: the envelope, then the status and batch
// decoders on its response. Only the documented exceptions may leave, and a
// record's text escaped for the local log holds no control character.
#include "robot_platforms/customer_log/customer_log_envelope.h"
#include "robot_platforms/customer_log/customer_log_records.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/json_text.h"
#include "system/util/text_transform.h"

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

using namespace vemo::robot_platforms;

namespace {

void checkEscaped(const ReadLogDataResponse& batch)
{
    for (const auto& record : batch.logs) {
        for (char c : vemo::system::util::escapeControlCharacters(record->stringOfLog)) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Json::Value envelope;
    const char* text = reinterpret_cast<const char*>(data);
    if (!vemo::system::util::parseJsonText(text, text + size, envelope))
        return 0;
    try {
        Json::Value response;
        readCustomerLogReply(envelope, response);
        serverStatusFromJson(response);
        checkEscaped(readLogDataResponseFromJson(response));
    } catch (const ParseInvalidException&) {
    } catch (const Json::Exception&) {
    } catch (const std::runtime_error&) {  // the robot's error, an unknown log level
    } catch (const std::bad_cast&) {       // a sequence number that is no decimal text
    }
    return 0;
}
