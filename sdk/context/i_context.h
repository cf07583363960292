// The service registry as the rest of the system sees it: register services, find
// them by id or interface, start and stop them in dependency order. Any thread;
// never from inside a service's start or stop hook.
#pragma once

#include "context/i_service.h"

#include <boost/shared_ptr.hpp>
#include <string>
#include <typeindex>
#include <vector>

namespace vemo::context {

class IContext {
public:
    using ServicePtr = boost::shared_ptr<IService>;

    virtual ~IContext() = default;

    // The first service registered as a provider of the interface, or empty.
    virtual ServicePtr findServiceByType(const std::type_index& type) = 0;
    virtual ServicePtr findServiceById(const std::string& id) = 0;
    virtual std::vector<ServicePtr> findServicesOfType(const std::type_index& type) = 0;
    virtual std::vector<ServicePtr> getAllServices() = 0;
    virtual void addService(const ServicePtr& service) = 0;
    virtual void removeService(const ServicePtr& service) = 0;
    virtual void removeAllServices() = 0;
    virtual bool startService(const ServicePtr& service) = 0;
    virtual bool startService(const std::string& id) = 0;
    virtual bool startAllServices() = 0;
    virtual bool startServicesOfType(const std::type_index& type) = 0;
    virtual bool stopService(const std::string& id) = 0;
    virtual bool stopService(const ServicePtr& service) = 0;
    virtual void stopAllServices() = 0;
    virtual void stopServicesOfType(const std::type_index& type) = 0;
};

} // namespace vemo::context
