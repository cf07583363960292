// Fetches catalogue icons for the plug-in manager's rows off the GUI thread:
// one request at a time, in the order asked, as tasks on a one-thread pool of
// its own (a slow cloud holds none of the global pool). Each result goes back
// to the GUI thread through a queued call and reaches its receiver only while
// the receiver lives. Destroying the fetcher drops what is still queued and
// waits for the one request in flight. Created and destroyed on the GUI thread.
#pragma once

#include "plugin_host/i_cloud_plugin_manager.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class PluginIconFetcher {
public:
    using Done = std::function<void(const std::vector<uint8_t>& bytes)>;

    explicit PluginIconFetcher(boost::shared_ptr<ICloudPluginManager> cloud);
    ~PluginIconFetcher();
    PluginIconFetcher(const PluginIconFetcher&) = delete;
    PluginIconFetcher& operator=(const PluginIconFetcher&) = delete;

    // done runs on the GUI thread with the icon's bytes (empty on failure),
    // unless receiver or this fetcher is gone by then.
    void fetch(QObject* receiver, std::string pluginId, std::string revisionId, std::string iconName, Done done);

private:
    struct Job {
        QPointer<QObject> receiver;
        std::string pluginId;
        std::string revisionId;
        std::string iconName;
        Done done;
    };

    boost::shared_ptr<ICloudPluginManager> cloud_;
    // Lives on the GUI thread: the queued results are delivered through it.
    QObject guard_;
    QThreadPool pool_;
};

} // namespace vemo::kairon::pilot_deck
