// Readers of the cloud's map-optimisation replies: one job, a job list and the
// storage credentials of a job. Any text gives an answer; what fails the
// rules is the empty job or token, and a bad list element is dropped. Pure,
// any thread.
#pragma once

#include "cloud/map_optimize_job.h"
#include "cloud/oss_token.h"

#include <json/value.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

// An object with non-empty strings "id", "requestUser", "createdAt" and a
// number "state" in the 32-bit range (a real one truncated towards zero);
// "startAt" and "finishedAt" only when they are non-empty strings.
MapOptimizeJob readMapOptimizeJob(const Json::Value& value);
// The jobs among the array's elements (or the object's member values), in order.
std::vector<MapOptimizeJob> readMapOptimizeJobs(const Json::Value& value);
// An object of seven non-empty strings, else the empty token.
OssToken readOssToken(const Json::Value& value);

// The same from the reply's text; text that is not JSON gives the empty result.
MapOptimizeJob parseMapOptimizeJob(const std::string& body);
std::vector<MapOptimizeJob> parseMapOptimizeJobs(const std::string& body);
OssToken parseOssToken(const std::string& body);

} // namespace vemo::kairon::pilot_deck
