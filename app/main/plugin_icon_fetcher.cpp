#include "main/plugin_icon_fetcher.h"

#include <QMetaObject>
#include <QtConcurrent>

#include <memory>
#include <utility>

namespace vemo::kairon::pilot_deck {

PluginIconFetcher::PluginIconFetcher(boost::shared_ptr<ICloudPluginManager> cloud) : cloud_(std::move(cloud))
{
    pool_.setMaxThreadCount(1);
}

PluginIconFetcher::~PluginIconFetcher()
{
    pool_.clear();
    pool_.waitForDone();
}

void PluginIconFetcher::fetch(QObject* receiver, std::string pluginId, std::string revisionId, std::string iconName,
                              Done done)
{
    // Shared, so that the receiver's guard is only ever copied and read on the GUI thread.
    auto job = std::make_shared<Job>(
        Job{receiver, std::move(pluginId), std::move(revisionId), std::move(iconName), std::move(done)});
    QtConcurrent::run(&pool_, [this, job] {
        auto bytes = std::make_shared<std::vector<uint8_t>>(
            cloud_ ? cloud_->getPluginIcon(job->pluginId, job->revisionId, job->iconName) : std::vector<uint8_t>());
        // Dropped by Qt when the guard is gone; the receiver is checked on the GUI thread.
        QMetaObject::invokeMethod(
            &guard_,
            [job, bytes] {
                if (job->receiver)
                    job->done(*bytes);
            },
            Qt::QueuedConnection);
    });
}

} // namespace vemo::kairon::pilot_deck
