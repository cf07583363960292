// Identity strings of topic subscriptions: random version-4 UUIDs in their 36-character
// lower-case form. One shared generator behind a mutex; any thread.
#pragma once

#include <string>

namespace vemo::message {

std::string newSubscriptionUuid();

} // namespace vemo::message
