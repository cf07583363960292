// The process's one service registry. Start-up, the main window, the plug-in host
// and every lookup by interface use the instance from getApplicationContext().
// Any thread; one lock serialises every operation, start and stop hooks included,
// so a hook that calls the registry is refused with std::logic_error.
#pragma once

#include "context/detail/service_index.h"
#include "context/i_context.h"

#include <atomic>
#include <boost/thread/mutex.hpp>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace vemo::context {

class ApplicationContext : public IContext {
public:
    ApplicationContext();
    ApplicationContext(const ApplicationContext&) = delete;
    ApplicationContext& operator=(const ApplicationContext&) = delete;
    // Stops every service; never throws.
    ~ApplicationContext() override;

    ServicePtr findServiceByType(const std::type_index& type) override;
    ServicePtr findServiceById(const std::string& id) override;
    std::vector<ServicePtr> findServicesOfType(const std::type_index& type) override;
    std::vector<ServicePtr> getAllServices() override;
    void addService(const ServicePtr& service) override;
    void removeService(const ServicePtr& service) override;
    void removeAllServices() override;
    bool startService(const ServicePtr& service) override;
    bool startService(const std::string& id) override;
    bool startAllServices() override;
    bool startServicesOfType(const std::type_index& type) override;
    bool stopService(const std::string& id) override;
    bool stopService(const ServicePtr& service) override;
    void stopAllServices() override;
    void stopServicesOfType(const std::type_index& type) override;

    // Names a cluster of the graph dump; the first list given for a name stays.
    void setServiceGroup(const std::string& name, const std::vector<std::string>& prefixes);
    std::string dumpDependencyGraph();

private:
    class Guard;
    // Services being started or stopped by the current recursion, outermost first.
    using Chain = std::vector<const IService*>;

    void requireRegistered(const ServicePtr& service) const;
    void eraseDependant(const ServicePtr& provider, const ServicePtr& dependant);

    bool resolveDependencies(const ServicePtr& service);
    bool startWithDependencies(const ServicePtr& service, Chain& chain);
    bool startBoundDependencies(const ServicePtr& service, Chain& chain);
    bool stopWithDependants(const ServicePtr& service, Chain& chain);
    bool stopDependants(const ServicePtr& service, Chain& chain);
    void unbindDependencies(const ServicePtr& service);
    bool refuseLoop(const ServicePtr& service, const Chain& chain) const;
    void stopAll(bool keepGoing);
    void remove(const ServicePtr& service);
    void releaseDependants(const ServicePtr& service);

    mutable boost::mutex mutex_;
    mutable std::atomic<std::thread::id> owner_;
    detail::ServiceIndex index_;
    std::multimap<ServicePtr, ServicePtr> dependants_;
    std::map<std::string, std::vector<std::string>> groups_;
};

boost::shared_ptr<ApplicationContext> getApplicationContext();

} // namespace vemo::context
