// What the cloud's job service and the path-planning service answer: a job, a
// job list, a job's storage credentials, the planned paths. Any bytes give
// an answer; a job or token is either whole or empty.
#include "cloud/cloud_job_reply.h"
#include "cloud/cloud_sweep_lines.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const MapOptimizeJob job = parseMapOptimizeJob(text);
    if (!job.id.empty() && (job.requestUser.empty() || job.createdAt.empty()))
        __builtin_trap();
    for (const MapOptimizeJob& listed : parseMapOptimizeJobs(text))
        if (listed.id.empty())
            __builtin_trap();
    const OssToken token = parseOssToken(text);
    if (!token.endpoint.empty() && token.securityToken.empty())
        __builtin_trap();
    if (const auto paths = parseSweepReply(text))
        for (const auto& path : *paths)
            if (!path || path->empty())
                __builtin_trap();
    return 0;
}
