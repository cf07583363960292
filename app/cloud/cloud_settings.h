// The cloud's configuration values, read from the settings store each time a
// request is made. All empty by default: with no base address no cloud request
// is sent. Any thread the settings store allows.
#pragma once

#include "cloud/cloud_http_client.h"

#include <QString>

#include <boost/shared_ptr.hpp>

#include <string>

namespace vemo::context {
class IContext;
} // namespace vemo::context

namespace vemo::kairon::pilot_deck {

struct CloudSettingKeys {
    static constexpr const char* baseUrl = "cloud.base_url";
    static constexpr const char* caBundlePath = "cloud.ca_bundle_path";
    static constexpr const char* pinnedPublicKey = "cloud.pinned_public_key";
    static constexpr const char* clientCredential = "cloud.client_credential";
    static constexpr const char* accountWebPagePattern = "cloud.account_web_page_pattern";
    static constexpr const char* sweepBaseUrl = "cloud.sweep_base_url";
};

struct CloudSettings {
    // An https address without a trailing slash; callers append "/oauth/token" and the like.
    std::string baseUrl;
    CloudTlsSettings tls;
    // The OAuth client credential; never logged.
    std::string clientCredential;
    // The account web pages: "%1" stands for the page ("account/signup").
    QString accountWebPagePattern;
    // The path-planning service: https, or http on a local network; no trailing slash.
    std::string sweepBaseUrl;
};

// From the context's settings store; all empty without one.
CloudSettings readCloudSettings(const boost::shared_ptr<context::IContext>& context);

} // namespace vemo::kairon::pilot_deck
