/*
 * Builds and reads customer-log replies by adding a result code to the shared diagnosis envelope.
 * When reading, the diagnosis reader judges the envelope first, its exceptions are translated, and
 * only then is the result code taken.
 */
#include "robot_platforms/customer_log/customer_log_envelope.h"

#include "robot_platforms/detail/kairon_error_handler.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "system/util/diagnosis/diagnosis_response.h"
#include "system/util/text_transform.h"

#include <stdexcept>

namespace vemo::robot_platforms {
namespace {

constexpr int parseInvalidValue = 9;

} // namespace

Json::Value makeCustomerLogSuccess(ResultCode code, const Json::Value& response)
{
    Json::Value envelope = makeCustomerLogSuccess(code);
    envelope["response"] = response;
    return envelope;
}

Json::Value makeCustomerLogSuccess(ResultCode code)
{
    Json::Value envelope = system::util::diagnosis::makeDiagnosisSuccessResponse();
    envelope["resultCode"] = resultCodeToJson(code);
    return envelope;
}

Json::Value makeCustomerLogError(const std::string& code, const std::string& message)
{
    // The helper wants the message first and the code second, the reverse of this function; both
    // are strings, so a swap would still compile.
    return system::util::diagnosis::makeDiagnosisErrorResponse(message, code);
}

ResultCode readCustomerLogReply(const Json::Value& envelope, Json::Value& response)
{
    try {
        // A throw here skips the assignment, so the caller's `response` keeps its old value.
        response = system::util::diagnosis::readDiagnosisResponse(envelope);
    } catch (const system::util::diagnosis::DiagnosisErrorReply& error) {
        // Callers log what() as it is.
        throw std::runtime_error(system::util::escapeControlCharacters(error.what()));
    } catch (const std::invalid_argument&) {
        // This has to throw: a return would go on to take a result code from a malformed envelope.
        detail::KaironErrorHandler::throwOnError(
            boost::system::error_code(parseInvalidValue, kairon::kairon_category()));
    }
    return resultCodeFromJson(envelope["resultCode"]);
}

} // namespace vemo::robot_platforms
