// A robot's diagnosis topics as the rest of the program reaches them through its
// controller. The controller owns the proxy for its whole life; topic
// subscription arrives with the topic proxies.
#pragma once

namespace vemo::kairon::pilot_deck {

class IRobotDiagnosisProxy {
public:
    virtual ~IRobotDiagnosisProxy() = default;
};

} // namespace vemo::kairon::pilot_deck

namespace vemo::robot_platforms::kairon::ctrl {
// The controller's classes name the application's types by this short form.
namespace pilot_deck = ::vemo::kairon::pilot_deck;
} // namespace vemo::robot_platforms::kairon::ctrl
