// Opens one of the cloud's account web pages ("account/signup",
// "account/lostandfound") in the desktop browser, by the pattern of the
// settings ("%1" stands for the page). An empty pattern opens nothing and
// says so in the log. GUI thread.
#pragma once

#include <QString>

#include <boost/shared_ptr.hpp>

namespace vemo::context {
class IContext;
} // namespace vemo::context

namespace vemo::kairon::pilot_deck {

// False when no page was opened. context null: the application context.
bool openAccountWebPage(const QString& page, const boost::shared_ptr<context::IContext>& context = nullptr);

} // namespace vemo::kairon::pilot_deck
