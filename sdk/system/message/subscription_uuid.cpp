/*
 * Draws random UUIDs from one function-local generator, under a lock because concurrent calls
 * would race on its state.
 */
#include "system/message/subscription_uuid.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <mutex>

namespace vemo::message {

std::string newSubscriptionUuid()
{
    static std::mutex mutex;
    static boost::uuids::random_generator generator;
    std::lock_guard<std::mutex> lock(mutex);
    return boost::uuids::to_string(generator());
}

} // namespace vemo::message
