// Payload of a log topic message: one log record as the diagnosis publisher sends it.
// Not the log record itself (vemo::system::util::LogData); always written qualified.
#pragma once

#include "system/util/diagnosis/diagnosis_json.h"

#include <cstdint>
#include <string>

namespace vemo::system::util::diagnosis {

struct LogData {
    std::string logSource;
    int32_t logLevel = 0; // 0 debug .. 4 fatal
    std::string logMessage;

    bool operator==(const LogData& other) const
    {
        return logSource == other.logSource && logLevel == other.logLevel && logMessage == other.logMessage;
    }
};

} // namespace vemo::system::util::diagnosis

VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::LogData,
                      VEMO_DIAGNOSIS_FIELD(logSource), VEMO_DIAGNOSIS_FIELD(logLevel),
                      VEMO_DIAGNOSIS_FIELD(logMessage))
