/*
 * Passes a name of bounded length to pthread for the calling thread.
 */
#include "system/this_thread/thread_name.h"

#include "system/util/logger.h"

#include <pthread.h>

namespace vemo::system::this_thread {
namespace {

constexpr size_t maxNameBytes = 15;

} // namespace

void setThreadName(const std::string& name)
{
    std::string trimmed = name;
    if (trimmed.size() > maxNameBytes) {
        static const util::Logger logger("vemo.system.this_thread");
        logger.warn("Setting thread name to %s, but exceed the length limit (15 bytes), trimming",
                    name.c_str());
        // pthread_setname_np refuses a longer name outright and would leave the old one in place,
        // so the cut has to come first.
        trimmed.resize(maxNameBytes);
    }
    pthread_setname_np(pthread_self(), trimmed.c_str());
}

} // namespace vemo::system::this_thread
