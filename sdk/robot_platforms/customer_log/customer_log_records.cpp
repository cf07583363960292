#include "robot_platforms/customer_log/customer_log_records.h"

#include "system/util/diagnosis/diagnosis_json.h"
#include "system/util/log_data_json.h"

VEMO_DIAGNOSIS_RECORD(vemo::robot_platforms::ServerStatus, VEMO_DIAGNOSIS_FIELD(serviceUuid),
                      VEMO_DIAGNOSIS_FIELD(latestSeqNum), VEMO_DIAGNOSIS_FIELD(seqNumRange))
VEMO_DIAGNOSIS_RECORD(vemo::robot_platforms::ReadLogDataRequest, VEMO_DIAGNOSIS_FIELD(startSeqNum),
                      VEMO_DIAGNOSIS_FIELD(maxCntToRead))

namespace vemo::robot_platforms {
namespace diagnosis_records = system::util::diagnosis;

Json::Value toJson(const ServerStatus& status)
{
    return diagnosis_records::toJson(status);
}

Json::Value toJson(const ReadLogDataRequest& request)
{
    return diagnosis_records::toJson(request);
}

Json::Value toJson(const ReadLogDataResponse& response)
{
    Json::Value out(Json::objectValue);
    out["serverStatus"] = toJson(response.serverStatus);
    out["seqNumRange"] = diagnosis_records::toJson(response.seqNumRange);
    Json::Value& logs = out["logs"] = Json::Value(Json::arrayValue);
    for (const auto& record : response.logs)
        logs.append(core::toJson(*record));
    return out;
}

ServerStatus serverStatusFromJson(const Json::Value& json)
{
    if (json.isNull())
        return {};
    return diagnosis_records::fromJson<ServerStatus>(json);
}

ReadLogDataRequest readLogDataRequestFromJson(const Json::Value& json)
{
    return diagnosis_records::fromJson<ReadLogDataRequest>(json);
}

ReadLogDataResponse readLogDataResponseFromJson(const Json::Value& json)
{
    ReadLogDataResponse response;
    if (json.isNull())
        return response;
    response.serverStatus = diagnosis_records::fromJson<ServerStatus>(json["serverStatus"]);
    response.seqNumRange = diagnosis_records::fromJson<SeqNumRange>(json["seqNumRange"]);
    // size() of a scalar is 0; indexing an object with members throws JsonCpp's type error.
    const Json::Value& logs = json["logs"];
    for (Json::ArrayIndex i = 0; i < logs.size(); ++i) {
        response.logs.push_back(std::make_shared<system::util::LogData>(core::fromJson<system::util::LogData>(logs[i])));
    }
    return response;
}

} // namespace vemo::robot_platforms
