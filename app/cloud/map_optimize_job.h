// One map-optimisation job of the signed-in user, as the cloud lists it. Plain
// value; the empty job (empty id) stands for no job. The times are the
// server's text, neither parsed nor checked; state carries the cloud's meaning.
#pragma once

#include <cstdint>
#include <string>

namespace vemo::kairon::pilot_deck {

struct MapOptimizeJob {
    std::string id;
    std::string requestUser;
    int32_t state = 0;
    std::string createdAt;
    std::string startAt;     // may be empty
    std::string finishedAt;  // may be empty
};

} // namespace vemo::kairon::pilot_deck
