/*
 * Turns one CloudServiceOptions into the context, settings and request options a service works
 * with. settingsOf goes through contextOf, so both use the same fallback, and each call reads the
 * settings afresh.
 */
#include "cloud/cloud_service_options.h"

#include "context/application_context.h"

namespace vemo::kairon::pilot_deck {

boost::shared_ptr<context::IContext> contextOf(const CloudServiceOptions& options)
{
    return options.context ? options.context : context::getApplicationContext();
}

CloudSettings settingsOf(const CloudServiceOptions& options)
{
    return readCloudSettings(contextOf(options));
}

CloudHttpOptions tlsRequestOptions(const CloudServiceOptions& options)
{
    CloudHttpOptions http;
    http.useTls = true;
    http.resolve = options.resolve;
    return http;
}

} // namespace vemo::kairon::pilot_deck
