/*
 * Reads the envelope with the common diagnosis reader and translates that reader's exceptions into
 * the ones promised to callers.
 */
#include "robot_platforms/detail/kairon_diagnosis_reply.h"

#include "robot_platforms/detail/kairon_parse_invalid.h"
#include "system/util/diagnosis/diagnosis_response.h"
#include "system/util/text_transform.h"

#include <stdexcept>

namespace vemo::robot_platforms::detail {

Json::Value readRobotDiagnosisReply(const Json::Value& envelope)
{
    try {
        return system::util::diagnosis::readDiagnosisResponse(envelope);
    } catch (const system::util::diagnosis::DiagnosisErrorReply& error) {
        throw std::runtime_error(system::util::escapeControlCharacters(error.what()));
    } catch (const std::invalid_argument&) {
        // Leaves by an exception, so this branch needs no return value.
        throwParseInvalid();
    }
}

} // namespace vemo::robot_platforms::detail
