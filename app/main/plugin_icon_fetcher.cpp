#include "main/plugin_icon_fetcher.h"

#include <QMetaObject>

#include <memory>
#include <utility>

namespace vemo::kairon::pilot_deck {

PluginIconFetcher::PluginIconFetcher(boost::shared_ptr<ICloudPluginManager> cloud) : cloud_(std::move(cloud)) {}

PluginIconFetcher::~PluginIconFetcher()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void PluginIconFetcher::fetch(QObject* receiver, std::string pluginId, std::string revisionId, std::string iconName,
                              Done done)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({receiver, std::move(pluginId), std::move(revisionId), std::move(iconName), std::move(done)});
        if (!worker_.joinable())
            worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void PluginIconFetcher::run()
{
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_)
            return;
        auto job = std::make_shared<Job>(std::move(jobs_.front()));
        jobs_.pop_front();
        lock.unlock();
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
    }
}

} // namespace vemo::kairon::pilot_deck
