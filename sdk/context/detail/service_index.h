// The registry's containers: services in registration order, by id and by the
// type names of the interfaces they provide. Not locked; the registry calls it
// under its own lock.
#pragma once

#include "context/i_service.h"

#include <boost/shared_ptr.hpp>
#include <map>
#include <string>
#include <vector>

namespace vemo::context::detail {

class ServiceIndex {
public:
    using ServicePtr = boost::shared_ptr<IService>;

    bool contains(const ServicePtr& service) const;
    bool hasId(const std::string& id) const { return byId_.count(id) != 0; }
    // The first id "<type>#<n>" not in use; numbers freed by removals come back.
    std::string freeIdFor(const std::string& typeName) const;

    ServicePtr byId(const std::string& id) const;
    // The provider registered first under the interface's type name, or empty.
    ServicePtr firstOfType(const std::string& typeName) const;
    std::vector<ServicePtr> allOfType(const std::string& typeName) const;
    const std::vector<ServicePtr>& all() const { return services_; }

    // The id must be free.
    void add(const ServicePtr& service);
    void erase(const ServicePtr& service);

private:
    std::vector<ServicePtr> services_;
    std::map<std::string, ServicePtr> byId_;
    std::multimap<std::string, ServicePtr> byType_;
};

} // namespace vemo::context::detail
