/*
 * Answers lookups from three containers that add and erase keep in step. Interfaces are keyed by
 * the text from getTypeName, so lookups by type must pass a name made the same way. An unknown key
 * gives an empty pointer or list.
 */
#include "context/detail/service_index.h"

#include "context/type_name.h"

#include <algorithm>

namespace vemo::context::detail {

bool ServiceIndex::contains(const ServicePtr& service) const
{
    return std::find(services_.begin(), services_.end(), service) != services_.end();
}

// With "T#0" and "T#2" in use the result is "T#1". Nothing is reserved until add is called.
std::string ServiceIndex::freeIdFor(const std::string& typeName) const
{
    for (unsigned long number = 0;; ++number) {
        std::string id = typeName + "#" + std::to_string(number);
        if (!hasId(id)) {
            return id;
        }
    }
}

ServiceIndex::ServicePtr ServiceIndex::byId(const std::string& id) const
{
    auto found = byId_.find(id);
    return found == byId_.end() ? ServicePtr() : found->second;
}

ServiceIndex::ServicePtr ServiceIndex::firstOfType(const std::string& typeName) const
{
    auto found = byType_.find(typeName);
    return found == byType_.end() ? ServicePtr() : found->second;
}

std::vector<ServiceIndex::ServicePtr> ServiceIndex::allOfType(const std::string& typeName) const
{
    std::vector<ServicePtr> found;
    auto range = byType_.equal_range(typeName);
    for (auto it = range.first; it != range.second; ++it) {
        found.push_back(it->second);
    }
    return found;
}

void ServiceIndex::add(const ServicePtr& service)
{
    services_.push_back(service);
    byId_[service->getServiceId()] = service;
    // A multimap keeps equal keys in insertion order, so the first provider stays first.
    for (const std::type_index& type : service->getProvides()) {
        byType_.emplace(getTypeName(type), service);
    }
}

// Pass a separate pointer, not an element of all(), because the first step shifts that list. A
// service that was not added changes nothing.
void ServiceIndex::erase(const ServicePtr& service)
{
    services_.erase(std::remove(services_.begin(), services_.end(), service), services_.end());
    // By value: the id may have been changed since the service was added.
    for (auto it = byId_.begin(); it != byId_.end(); ++it) {
        if (it->second == service) {
            byId_.erase(it);
            break;
        }
    }
    // Relies on the provides list being the one add saw; an interface declared twice has two
    // entries, and each round removes one.
    for (const std::type_index& type : service->getProvides()) {
        auto range = byType_.equal_range(getTypeName(type));
        auto found = std::find_if(range.first, range.second, [&](const auto& entry) { return entry.second == service; });
        // A miss yields the end of this type's range, which may be another type's entry.
        if (found != range.second) {
            byType_.erase(found);
        }
    }
}

} // namespace vemo::context::detail
