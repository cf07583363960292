// While it lives, the calling thread is refused what file permissions refuse,
// as an ordinary user is: root's overrides of them are off, and of a
// terminal's exclusive open too. The tests run as root, which otherwise
// writes into any read-only folder and opens any terminal. Capabilities
// belong to each thread, so only this one is held back. Test thread only.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace pilotdeck::test {

class PermissionsEnforced {
public:
    PermissionsEnforced()
    {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct held[2] = {saved_[0], saved_[1]};
        constexpr std::uint32_t overrides =
            (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER) | (1u << CAP_SYS_ADMIN);
        held[0].effective &= ~overrides;
        active_ = syscall(SYS_capset, &header_, held) == 0;
    }
    ~PermissionsEnforced()
    {
        if (active_) syscall(SYS_capset, &header_, saved_);
    }
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

} // namespace pilotdeck::test
