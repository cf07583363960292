// The result codes every operation of the lidar driver stack returns: 0 for
// success, every failure negative (bit 31 set). Time-outs are milliseconds,
// WaitForever for no limit.
#pragma once

#include <cstdint>

namespace kx {

using Result = int32_t;

constexpr Result ResultOk = 0;
// An answer too short or not matching the request; an invalid argument; nothing to attach.
constexpr Result ResultBadAnswer = static_cast<Result>(0x80008000u);
// Not open, not bound, not running, an I/O error, a failed wait.
constexpr Result ResultFailed = static_cast<Result>(0x80008001u);
constexpr Result ResultTimeout = static_cast<Result>(0x80008002u);
// Not supported, or the transmit side of a channel is closed.
constexpr Result ResultNotSupported = static_cast<Result>(0x80008004u);
constexpr Result ResultBufferTooSmall = static_cast<Result>(0x80008006u);
// A receive was stopped or cancelled.
constexpr Result ResultStopped = static_cast<Result>(0x80008007u);

constexpr uint32_t WaitForever = 0x0FFFFFFF;

} // namespace kx
