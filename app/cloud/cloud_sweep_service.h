// The client of the path-planning web service under the setting
// "cloud.sweep_base_url": a map image goes up as the body of a PUT (chunked,
// streamed from the file) to "/api/image2path" and the planned paths come
// back. An https address is verified like the cloud's; an http one (a service
// on the local network) is used as it is, with one warning that images travel
// unencrypted. With no address nothing is sent. Any thread; no mutable state
// beyond that warning's flag.
#pragma once

#include "cloud/cloud_service_options.h"
#include "cloud/i_cloud_account_manager.h"
#include "cloud/i_cloud_sweep.h"
#include "context/base_service.h"
#include "context/service_dependency.h"
#include "system/util/logger.h"

#include <QObject>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>

namespace vemo::kairon::pilot_deck {

class CloudSweepService : public QObject,
                          public boost::enable_shared_from_this<CloudSweepService>,
                          public context::BaseService<CloudSweepService>,
                          public ICloudSweep {
    Q_OBJECT

public:
    static boost::shared_ptr<CloudSweepService> create(CloudServiceOptions options = {});
    explicit CloudSweepService(CloudServiceOptions options);

    SweepPaths imageToPath(const QString& imagePath) override;
    bool testConnection() override;
    QObject* getQObject() override { return this; }

signals:
    // Never emitted; the same signal as the object storage's.
    void reportUploadStatus(long total, long remaining);

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    CloudHttpOptions requestOptions(const std::string& baseUrl);

    const CloudServiceOptions options_;
    const system::util::Logger logger_{"srv.cloud.sweep"};
    // The account is declared so the context starts it first; it is not used.
    context::ServiceDependency<ICloudAccountManager> account_{"Cloud Account Manager", false};
    std::atomic<bool> plainWarned_{false};
};

} // namespace vemo::kairon::pilot_deck
