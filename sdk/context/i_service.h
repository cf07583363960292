// A long-lived component with an id, a type name, the interfaces it provides, the
// services it needs and a start/stop life cycle. Held by the registry; any thread.
#pragma once

#include "context/service_status.h"

#include <string>
#include <typeindex>
#include <vector>

namespace vemo::context {

class IServiceDependency;

class IService {
public:
    virtual ~IService() = default;

    virtual std::string getServiceId() const = 0;
    virtual void setServiceId(const std::string& id) = 0;
    virtual std::string getServiceType() const = 0;
    // In declaration order; the lists change only while the service is stopped.
    virtual const std::vector<std::type_index>& getProvides() const = 0;
    virtual const std::vector<IServiceDependency*>& getDependencies() const = 0;
    virtual ServiceStatus getStatus() const = 0;
    virtual bool start() = 0;
    virtual bool stop() = 0;
};

} // namespace vemo::context
