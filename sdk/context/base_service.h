// Base of every service, over the service class itself:
//   class TimeService : public BaseService<TimeService>, public ITime { ... };
// The constructor names the service's logger after the class. Any thread.
#pragma once

#include "context/detail/base_service_impl.h"
#include "context/type_name.h"

namespace vemo::context {

template <class T>
class BaseService : public detail::BaseServiceImpl {
protected:
    BaseService() : BaseServiceImpl(getTypeName<T>()) {}
};

} // namespace vemo::context
