// Tells when a robot's reply came after the controller's own request time-out
// had already ended the request: the connection drops it, finding no request
// waiting for it. GUI thread.
#pragma once

#include "support/source_log_capture.h"

#include <QTest>

#include <chrono>

namespace vemo::kairon::pilot_deck::test {

class DroppedReplyWatch {
public:
    // Whether a reply was dropped within the wait, the GUI thread serving meanwhile.
    bool waitForDrop(std::chrono::milliseconds wait)
    {
        return QTest::qWaitFor([this] { return log_.contains("not found"); }, int(wait.count()));
    }

private:
    pilotdeck::test::SourceLogCapture log_{"vemo.robot_platforms.detail.KaironTcpConnection"};
};

} // namespace vemo::kairon::pilot_deck::test
