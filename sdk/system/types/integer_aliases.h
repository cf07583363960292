// Short names of the fixed-width integers, as the controller's signal
// signatures spell them: a plug-in connecting by signature text writes
// "vemo::system::types::_u32", so the declarations must read the same.
#pragma once

#include <cstdint>

namespace vemo::system::types {

using _u32 = std::uint32_t;

} // namespace vemo::system::types
