// The robot platform's handle of a system-event reader; copies share the
// reader, whose calls must not overlap (see SystemEventProviderImpl).
#pragma once

#include "robot_platforms/objects/system_event_provider_impl.h"
#include "system/object_handle.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::objects {

class SystemEventProvider : public system::ObjectHandle<SystemEventProvider, SystemEventProviderImpl> {
public:
    explicit SystemEventProvider(boost::shared_ptr<SystemEventProviderImpl> impl) : ObjectHandle(std::move(impl)) {}

    bool readEvents(std::vector<int32_t>& events) { return getImpl()->readEvents(events); }
};

} // namespace vemo::robot_platforms::objects
