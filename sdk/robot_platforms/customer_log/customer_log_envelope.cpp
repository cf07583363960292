#include "robot_platforms/customer_log/customer_log_envelope.h"

#include "robot_platforms/detail/kairon_diagnosis_reply.h"
#include "system/util/diagnosis/diagnosis_response.h"

namespace vemo::robot_platforms {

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
    return system::util::diagnosis::makeDiagnosisErrorResponse(message, code);
}

ResultCode readCustomerLogReply(const Json::Value& envelope, Json::Value& response)
{
    response = detail::readRobotDiagnosisReply(envelope);
    return resultCodeFromJson(envelope["resultCode"]);
}

} // namespace vemo::robot_platforms
