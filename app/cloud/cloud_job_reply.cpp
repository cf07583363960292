/*
 * Turns reply text into jobs and tokens in two steps: parsed() makes a JSON value, null when the
 * text is not JSON, and the read functions check and copy its fields. A record is taken whole or
 * not at all: the first required field that fails ends the chain of tests and a fresh empty record
 * is returned. An empty id is therefore the mark of a rejected job, and the list reader filters on
 * it.
 */
#include "cloud/cloud_job_reply.h"

#include "system/util/json_text.h"

#include <cmath>
#include <limits>

namespace vemo::kairon::pilot_deck {
namespace {

// The value must be an object, as jsoncpp does not allow a key lookup on a string or number;
// callers test isObject() first. A missing key reads as null and fails here.
bool readText(const Json::Value& object, const char* key, std::string& out)
{
    const Json::Value& value = object[key];
    if (!value.isString())
        return false;
    out = value.asString();
    return !out.empty();
}

bool readState(const Json::Value& object, int32_t& out)
{
    const Json::Value& value = object["state"];
    if (!value.isNumeric())
        return false;
    // jsoncpp counts 3.0 as integral too. 3000000000 is integral but no int, so it is rejected
    // rather than wrapped.
    if (value.isIntegral()) {
        if (!value.isInt())
            return false;
        out = value.asInt();
        return true;
    }
    const double number = std::trunc(value.asDouble());
    // The negated form also rejects NaN, for which both comparisons are false. The test must
    // precede the cast, which is undefined outside the range; 2.7 passes as 2.
    if (!(number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()))
        return false;
    out = static_cast<int32_t>(number);
    return true;
}

std::string optionalText(const Json::Value& object, const char* key)
{
    const Json::Value& value = object[key];
    return value.isString() ? value.asString() : std::string();
}

Json::Value parsed(const std::string& body)
{
    Json::Value value;
    return system::util::parseJsonText(body, value) ? value : Json::Value();
}

} // namespace

MapOptimizeJob readMapOptimizeJob(const Json::Value& value)
{
    MapOptimizeJob job;
    if (!value.isObject() || !readText(value, "id", job.id) || !readText(value, "requestUser", job.requestUser) ||
        !readState(value, job.state) || !readText(value, "createdAt", job.createdAt))
        return {};
    job.startAt = optionalText(value, "startAt");
    job.finishedAt = optionalText(value, "finishedAt");
    return job;
}

std::vector<MapOptimizeJob> readMapOptimizeJobs(const Json::Value& value)
{
    std::vector<MapOptimizeJob> jobs;
    if (!value.isArray() && !value.isObject())
        return jobs;
    for (const Json::Value& element : value) {
        MapOptimizeJob job = readMapOptimizeJob(element);
        // Of three elements whose second lacks "state", the first and third are kept.
        if (!job.id.empty())
            jobs.push_back(std::move(job));
    }
    return jobs;
}

OssToken readOssToken(const Json::Value& value)
{
    OssToken token;
    if (!value.isObject() || !readText(value, "endpoint", token.endpoint) ||
        !readText(value, "bucket", token.bucket) || !readText(value, "accessKeyId", token.accessKeyId) ||
        !readText(value, "accessKeySecret", token.accessKeySecret) ||
        !readText(value, "expiration", token.expiration) || !readText(value, "filename", token.filename) ||
        !readText(value, "securityToken", token.securityToken))
        return {};
    return token;
}

MapOptimizeJob parseMapOptimizeJob(const std::string& body)
{
    return readMapOptimizeJob(parsed(body));
}

std::vector<MapOptimizeJob> parseMapOptimizeJobs(const std::string& body)
{
    return readMapOptimizeJobs(parsed(body));
}

OssToken parseOssToken(const std::string& body)
{
    return readOssToken(parsed(body));
}

} // namespace vemo::kairon::pilot_deck
