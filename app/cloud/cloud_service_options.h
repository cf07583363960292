// What the cloud's job, storage and sweep services are built with, and the
// settings and request options they derive from it. Any thread.
#pragma once

#include "cloud/cloud_settings.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::context {
class IContext;
} // namespace vemo::context

namespace vemo::kairon::pilot_deck {

struct CloudServiceOptions {
    // Where the settings store and the main service are found; null: the application context.
    boost::shared_ptr<context::IContext> context;
    // Names the HTTP client reaches without a lookup (tests).
    std::vector<std::string> resolve;
};

boost::shared_ptr<context::IContext> contextOf(const CloudServiceOptions& options);
CloudSettings settingsOf(const CloudServiceOptions& options);
// TLS verified against the settings' CA file, no pinned key, the resolve list.
CloudHttpOptions tlsRequestOptions(const CloudServiceOptions& options);

} // namespace vemo::kairon::pilot_deck
