// A service's declared need for another service by interface. The registry binds
// and unbinds it; the owning service reads it from its hooks. Any thread.
#pragma once

#include <boost/shared_ptr.hpp>
#include <string>
#include <typeindex>

namespace vemo::context {

class IService;

class IServiceDependency {
public:
    virtual ~IServiceDependency() = default;

    virtual std::string getName() const = 0;
    // The interface the needed service must provide.
    virtual std::type_index getServiceType() const = 0;
    virtual bool isOptional() const = 0;
    // Empty while unbound.
    virtual boost::shared_ptr<IService> getService() const = 0;
    // Binds, or unbinds when given an empty pointer; throws std::runtime_error
    // and keeps the earlier binding when the service lacks the interface.
    virtual void setService(const boost::shared_ptr<IService>& service) = 0;
};

} // namespace vemo::context
