// Why a lidar could not be connected, or why its link was lost: the kind the
// panel and the scan view put into words, and the system's own message for
// the details and the log. Any thread.
#pragma once

#include <QString>

namespace vemo::kairon::pilot_deck {

struct LidarLinkFailure {
    enum Kind : int {
        none,
        // Network links.
        nothingListens,
        peerClosed,
        noAnswer,
        unreachable,
        badAddress,
        // Bytes came, but none in the lidar protocol.
        otherProtocol,
        // Serial ports and USB.
        noSuchDevice,
        cannotOpen,
        // Serial ports: this user may not open it; another program holds it.
        notAllowed,
        inUse,
        // Anything else; the details say what.
        failed
    };

    Kind kind = none;
    // Untranslated: the system's or the device stack's message.
    QString details;
};

// The kind a failed system call's error number means, its message as details.
LidarLinkFailure systemFailure(int systemError);
// The same for a serial port that did not open: missing, not allowed, in use,
// or (any other number) one that cannot be opened.
LidarLinkFailure portOpenFailure(int systemError);

} // namespace vemo::kairon::pilot_deck
