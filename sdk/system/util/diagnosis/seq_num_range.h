// First and last sequence number (both inclusive) of a run of topic messages;
// -1, -1 when there are none. Travels as decimal text.
#pragma once

#include "system/util/diagnosis/diagnosis_json.h"

#include <cstdint>

namespace vemo::system::util::diagnosis {

struct SeqNumRange {
    int64_t first = -1;
    int64_t last = -1;

    bool operator==(const SeqNumRange& other) const { return first == other.first && last == other.last; }
};

} // namespace vemo::system::util::diagnosis

VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::SeqNumRange,
                      VEMO_DIAGNOSIS_FIELD(first), VEMO_DIAGNOSIS_FIELD(last))
