// What the robot list hands the details window of one robot. Plain value.
#pragma once

#include <QString>

namespace vemo::kairon::pilot_deck {

struct RobotProfile {
    QString name;
    QString avatar;
    // "auto discovery" or "tcp/ip".
    QString method;
    // Host, a colon and port; empty for a robot found by discovery.
    QString address;
    bool nameEditable = false;
    bool addressEditable = false;
};

// The five pictures a robot can wear, and the one it wears by default.
extern const char* const robotAvatars[5];
extern const char* const defaultRobotAvatar;

} // namespace vemo::kairon::pilot_deck
