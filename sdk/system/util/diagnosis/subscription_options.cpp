/*
 * Converts the options to and from a JSON object, one key for each member.
 */
#include "system/util/diagnosis/subscription_options.h"

#include "system/util/diagnosis/diagnosis_json.h"

namespace vemo::system::util::diagnosis {

Json::Value encodeValue(const SubscriptionOptions& options)
{
    Json::Value out(Json::objectValue);
    out["qos"] = encodeValue(options.qos);
    out["timeoutInSeconds"] = encodeValue(options.timeoutInSeconds);
    return out;
}

void decodeValue(const Json::Value& json, SubscriptionOptions& out)
{
    // A missing "qos" reads as null, which qosFromJson rejects by throwing.
    out.qos = qosFromJson(json["qos"]);
    // Set first, so that a reused object does not keep its earlier time-out when the key is
    // absent.
    out.timeoutInSeconds = SubscriptionOptions::kDefaultTimeoutInSeconds;
    if (json.isMember("timeoutInSeconds"))
        decodeValue(json["timeoutInSeconds"], out.timeoutInSeconds);
}

} // namespace vemo::system::util::diagnosis
