// The client of the cloud's map-optimisation jobs under cloudBaseUrl +
// "/api/pilotdeck": each call one blocking HTTPS request with the signed-in
// user's Bearer token; without a user nothing is sent. Writes no log lines.
// Any thread; calls share nothing but the account dependency.
#pragma once

#include "cloud/i_cloud_account_manager.h"
#include "cloud/i_cloud_map_optimize.h"
#include "cloud/cloud_service_options.h"
#include "context/base_service.h"
#include "context/service_dependency.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class CloudMapOptimizeService : public context::BaseService<CloudMapOptimizeService>,
                                public ICloudMapOptimize,
                                public boost::enable_shared_from_this<CloudMapOptimizeService> {
public:
    static boost::shared_ptr<CloudMapOptimizeService> create(CloudServiceOptions options = {});
    explicit CloudMapOptimizeService(CloudServiceOptions options);

    std::vector<MapOptimizeJob> listJobs() override;
    MapOptimizeJob getJob(const std::string& jobId) override;
    MapOptimizeJob createJob() override;
    OssToken getUploadToken(const std::string& jobId) override;
    OssToken getDownloadToken(const std::string& jobId) override;
    bool testConnection() override;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    // The 200 reply's body; none without a token, on a failure or another status
    // (also 201 with retry false, where a created job counts).
    boost::optional<std::string> request(const std::string& verb, const std::string& path, const std::string& body,
                                         bool retry);
    // "/jobs/map-optimize/" + the encoded id + tail; none for an id that cannot travel.
    static boost::optional<std::string> jobPath(const std::string& jobId, const std::string& tail = {});

    const CloudServiceOptions options_;
    context::ServiceDependency<ICloudAccountManager> account_{"Cloud Account Manager", false};
};

} // namespace vemo::kairon::pilot_deck
