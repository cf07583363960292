/*
 * Sets or reads an arbitrary baud rate by fetching a serial line's termios2 settings and, for a
 * change, writing them back.
 */
#include "lidar/arch/serial_line_speed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace kx::arch::net {

bool setLineSpeed(int fd, uint32_t baudRate)
{
    termios2 settings{};
    if (ioctl(fd, TCGETS2, &settings) != 0) return false;
    // BOTHER makes the kernel take the rate from c_ispeed and c_ospeed, so the old rate codes must
    // be cleared first.
    settings.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    settings.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    settings.c_ispeed = baudRate;
    settings.c_ospeed = baudRate;
    return ioctl(fd, TCSETS2, &settings) == 0;
}

bool readLineSpeed(int fd, uint32_t& baudRate)
{
    termios2 settings{};
    if (ioctl(fd, TCGETS2, &settings) != 0) return false;
    baudRate = settings.c_ospeed;
    return true;
}

} // namespace kx::arch::net
