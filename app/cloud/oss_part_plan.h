// How a file is cut for a multipart upload: parts of 1,000,000 bytes numbered
// from 1, the last one shorter, each with the bytes still to store once it
// is stored. 64-bit throughout. Pure, any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

struct OssPart {
    int32_t number = 0;
    uint64_t offset = 0;
    uint64_t length = 0;
    uint64_t remainingAfter = 0;
};

constexpr uint64_t ossPartSize = 1000000;

// No parts for an empty file.
std::vector<OssPart> planOssParts(uint64_t fileSize);

} // namespace vemo::kairon::pilot_deck
