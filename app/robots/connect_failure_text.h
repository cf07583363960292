// The words of a failed robot connection: where it went, as the operator types
// it back, and what went wrong, one translated sentence. GUI thread.
#pragma once

#include "robot_platforms/connection_failure.h"

#include <QString>

#include <string>

namespace vemo::kairon::pilot_deck {

// "127.0.0.1:1445", "[::1]:1445".
QString connectAddressText(const std::string& ip, int port);
// "Could not connect to 127.0.0.1:1445" and, on the next line, what went wrong.
QString connectFailureText(const QString& where, robot_platforms::ConnectionFailure failure);

} // namespace vemo::kairon::pilot_deck
