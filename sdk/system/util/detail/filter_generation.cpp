#include "system/util/detail/filter_generation.h"

#include <atomic>

namespace vemo::system::util::detail {
namespace {

std::atomic<uint64_t> generation{1};  // 0 marks a cache that was never filled

} // namespace

uint64_t currentFilterGeneration()
{
    return generation.load(std::memory_order_acquire);
}

void advanceFilterGeneration()
{
    generation.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace vemo::system::util::detail
