// The three settings that hold the saved login: "login_status" ("true" only
// while signed in), "login_userInfo" (the profile as styled JSON) and
// "login_userToken" (the account service's record). Written through the
// context's settings store; false when there is none or a write failed. GUI thread.
#pragma once

#include <QString>

#include <boost/shared_ptr.hpp>

namespace vemo::context {
class IContext;
} // namespace vemo::context

namespace vemo::kairon::pilot_deck {

// Status false and both texts empty.
bool writeSignedOut(const boost::shared_ptr<context::IContext>& context);
// Status true and the profile; the token record is the account service's.
bool writeSignedIn(const boost::shared_ptr<context::IContext>& context, const QString& userInfo);

} // namespace vemo::kairon::pilot_deck
