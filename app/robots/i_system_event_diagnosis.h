// The robots' system events as any component can follow them: every event the
// system-event diagnosis service receives, recognised or not. Found in the
// application context by this type. Listeners run on the robot controller's
// status thread, never on the GUI thread.
#pragma once

#include "core/diagnosis_info_internal_system_event.h"

#include <boost/function.hpp>
#include <boost/signals2/connection.hpp>

namespace vemo::kairon::pilot_deck {

class ISystemEventDiagnosis {
public:
    using Handler = boost::function<void(const core::DiagnosisInfoInternalSystemEvent&)>;

    virtual ~ISystemEventDiagnosis() = default;

    // Called after the handlers connected before it; the caller disconnects
    // through the connection. Any thread.
    virtual boost::signals2::connection connectSystemEvent(Handler handler) = 0;
};

} // namespace vemo::kairon::pilot_deck
