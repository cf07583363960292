// Deadlines for what the program does on a schedule, from its own constants:
// the bound the program keeps, plus what a loaded machine adds to it. A longer
// time-out, interval or pause in the program lengthens these waits with it.
#pragma once

#include "controller/answer_watch.h"
#include "controller/status_poller.h"
#include "controller/status_schedule.h"
#include "host_api/controller/controller_options.h"
#include "robots/robot_manager_options.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string_view>

namespace pilotdeck::test::schedule {

using std::chrono::milliseconds;
namespace ctrl = vemo::robot_platforms::kairon::ctrl;

// Replies, sweeps, wake-ups and paints that come late on a machine with every
// core busy, under the sanitisers.
inline constexpr milliseconds loadedMachineMargin{10000};

constexpr milliseconds pollInterval(std::string_view name)
{
    return milliseconds(ctrl::defaultPollIntervalMs(name));
}

// From the robot answering again to a polled item's next answer: a request it
// lost or held while silent is reset at the first sweep after its time-out,
// and the item falls due again after its interval, at a tick of the status thread.
constexpr milliseconds polledItemAnswered(std::string_view pollName, milliseconds timeout = ctrl::quickItemTimeout)
{
    return timeout + ctrl::staleSweepPeriod + pollInterval(pollName) + pollInterval("threadProc");
}

// The latest of several polled items, as polledItemAnswered.
constexpr milliseconds polledItemsAnswered(std::initializer_list<std::string_view> pollNames)
{
    milliseconds latest{0};
    for (const std::string_view name : pollNames)
        latest = std::max(latest, polledItemAnswered(name));
    return latest;
}

// From a robot falling silent to its being said not answering: that many pose
// polls in a row went stale, each asked at a tick and reset at a sweep.
constexpr milliseconds notAnsweringSaid()
{
    return ctrl::AnswerWatch::unansweredPolls * polledItemAnswered("threadProc");
}

// From a robot falling silent to the program dropping its link: one
// connection error past the limit, each a status request gone stale.
constexpr milliseconds linkDropped()
{
    return (ctrl::StatusPoller::connectionErrorLimit + 1) * polledItemAnswered("threadProc");
}

// From a robot answering again to its being said connected: its next pose answer.
constexpr milliseconds answeringAgainSaid()
{
    return polledItemAnswered("threadProc");
}

// From a lost connection to the first retry said: the status thread's next
// failed request stops the controller, whose stop the manager waits for.
inline milliseconds retrySaid()
{
    return pollInterval("threadProc") + vemo::kairon::pilot_deck::RobotManagerOptions().stopWait;
}

// From a retry said to the robot connected again: the pause before the
// attempt and the attempt's own deadline.
inline milliseconds reconnected()
{
    return vemo::kairon::pilot_deck::RobotManagerOptions().reconnectPause + ctrl::ControllerOptions().connectDeadline;
}

// From now to a polled item's next answer, on a robot that answers: it falls
// due after its interval, at a tick of the status thread.
constexpr milliseconds polledOnce(std::string_view pollName)
{
    return pollInterval(pollName) + pollInterval("threadProc");
}

// The latest of several, as polledOnce.
constexpr milliseconds polledOnceEach(std::initializer_list<std::string_view> pollNames)
{
    milliseconds latest{0};
    for (const std::string_view name : pollNames)
        latest = std::max(latest, polledOnce(name));
    return latest;
}

// From asking to connect to a robot that answers until it is connected: the
// connect's own deadline, its setup answered as soon as asked.
inline milliseconds connected()
{
    return ctrl::ControllerOptions().connectDeadline + pollInterval("threadProc");
}

// Connected, and these items of its polls in.
inline milliseconds connectedAndPolled(std::initializer_list<std::string_view> pollNames)
{
    return connected() + polledOnceEach(pollNames);
}

// From connected to the first full map synchronisation done: the first map
// poll, its answers given the maps' time-out.
constexpr milliseconds fullMapSynced()
{
    return polledOnce("map") + ctrl::slowItemTimeout;
}

// A bound with the margin.
constexpr milliseconds withMargin(milliseconds bound)
{
    return bound + loadedMachineMargin;
}

// As withMargin, for QTest::qWaitFor.
constexpr int deadlineMs(milliseconds bound)
{
    return static_cast<int>(withMargin(bound).count());
}

} // namespace pilotdeck::test::schedule
