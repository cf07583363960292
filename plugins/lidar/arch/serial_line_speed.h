// Any baud rate on a Linux serial line (256000 and 1000000 included), set and
// read through termios2. Kept apart from <termios.h>, whose definitions clash
// with the kernel's. Any thread.
#pragma once

#include <cstdint>

namespace kx::arch::net {

// Both directions; false when the line refuses the rate.
bool setLineSpeed(int fd, uint32_t baudRate);
// The output rate the line reports; false when it reports none.
bool readLineSpeed(int fd, uint32_t& baudRate);

} // namespace kx::arch::net
