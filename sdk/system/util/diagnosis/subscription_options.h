// What a peer asks of a subscription: quality of service and the idle time after which
// the topic detaches it. Decoded from the subscribe commands' arguments.
#pragma once

#include "system/util/diagnosis/diagnosis_json.h"
#include "system/util/diagnosis/qos.h"

#include <cstdint>

namespace vemo::system::util::diagnosis {

struct SubscriptionOptions {
    static constexpr int32_t kDefaultTimeoutInSeconds = 30;

    Qos qos = Qos::at_most_once;
    int32_t timeoutInSeconds = kDefaultTimeoutInSeconds;

    bool operator==(const SubscriptionOptions& other) const
    {
        return qos == other.qos && timeoutInSeconds == other.timeoutInSeconds;
    }
};

} // namespace vemo::system::util::diagnosis

// "qos" is required; a missing "timeoutInSeconds" keeps the 30 s default, since a
// time-out of 0 would detach the subscription at the next publication.
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::SubscriptionOptions,
                      VEMO_DIAGNOSIS_FIELD(qos), VEMO_DIAGNOSIS_FIELD(timeoutInSeconds).whenPresent())
