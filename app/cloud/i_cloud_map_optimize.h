// The signed-in user's map-optimisation jobs in the cloud and the temporary
// storage credentials of a job. Found in the application context by this
// type. Every call blocks on the caller's thread; failures are empty results.
#pragma once

#include "cloud/map_optimize_job.h"
#include "cloud/oss_token.h"

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ICloudMapOptimize {
public:
    virtual ~ICloudMapOptimize();

    virtual std::vector<MapOptimizeJob> listJobs() = 0;
    virtual MapOptimizeJob getJob(const std::string& jobId) = 0;
    virtual MapOptimizeJob createJob() = 0;
    virtual OssToken getUploadToken(const std::string& jobId) = 0;
    virtual OssToken getDownloadToken(const std::string& jobId) = 0;
    // Whether the service base answered at all, whatever its status; one attempt.
    virtual bool testConnection() = 0;
};

} // namespace vemo::kairon::pilot_deck
