/*
 * Sorts by repeated passes, each moving to the result the services whose bound dependencies are
 * already there. It ends when nothing remains, or when a pass moves nothing, which is reported as
 * a loop. A bound service absent from the list is never placed, so the list has to include the
 * bound providers.
 */
#include "context/detail/dependency_order.h"

#include "context/i_service_dependency.h"
#include "context/type_name.h"

#include <algorithm>
#include <set>

namespace vemo::context::detail {
namespace {

using ServicePtr = boost::shared_ptr<IService>;
using Placed = std::set<const IService*>;

// Unbound dependencies impose no order; a bound one does, even when optional.
bool dependenciesPlaced(const IService& service, const Placed& placed)
{
    for (const IServiceDependency* dependency : service.getDependencies()) {
        ServicePtr bound = dependency->getService();
        if (bound && placed.count(bound.get()) == 0) {
            return false;
        }
    }
    return true;
}

// One pass; true when it placed at least one service.
bool placeReady(std::vector<ServicePtr>& remaining, std::vector<ServicePtr>& ordered, Placed& placed)
{
    // Services placed earlier in a pass count for later ones. If C needs B and B needs A, the list
    // A, B, C takes one pass and C, B, A takes three.
    std::vector<ServicePtr> left;
    for (const ServicePtr& service : remaining) {
        if (dependenciesPlaced(*service, placed)) {
            ordered.push_back(service);
            placed.insert(service.get());
        } else {
            left.push_back(service);
        }
    }
    // Compared before the swap, which replaces the old list.
    bool progressed = left.size() < remaining.size();
    remaining.swap(left);
    return progressed;
}

// What remains can include services that merely wait for a member of the loop; only their links to
// unplaced services are logged.
void reportLoop(const std::vector<ServicePtr>& remaining, const Placed& placed,
                const system::util::Logger& logger)
{
    logger.error("service dependencies form a loop:");
    for (const ServicePtr& service : remaining) {
        logger.warn("  %s (%s)", service->getServiceId().c_str(), service->getServiceType().c_str());
        for (const IServiceDependency* dependency : service->getDependencies()) {
            ServicePtr bound = dependency->getService();
            if (bound && placed.count(bound.get()) == 0) {
                logger.info("    -> %s: %s %s", dependency->getName().c_str(),
                            runtimeTypeName(dependency->getServiceType()).c_str(),
                            dependency->isOptional() ? "(optional)" : "");
            }
        }
    }
}

} // namespace

bool orderByDependencies(std::vector<ServicePtr>& services, const system::util::Logger& logger)
{
    std::vector<ServicePtr> remaining = services;
    std::vector<ServicePtr> ordered;
    Placed placed;
    // Each pass that lets the loop continue shrinks the list, so it ends.
    while (!remaining.empty() && placeReady(remaining, ordered, placed)) {
    }
    if (!remaining.empty()) {
        reportLoop(remaining, placed, logger);
        return false;
    }
    services.swap(ordered);
    return true;
}

} // namespace vemo::context::detail
