/*
 * Registers services, binds their dependencies to providers, and starts and stops them in an order
 * that respects those bindings. Starting recurses from a service to its providers, while stopping
 * recurses through dependants_ to the services that use it. Public operations take the registry
 * lock once through Guard, and the private helpers rely on it being held, so they must not call
 * the public methods. Service start and stop hooks run under that lock, which makes other threads
 * wait until the operation ends.
 */
#include "context/application_context.h"

#include "context/detail/dependency_order.h"
#include "context/detail/graphviz_writer.h"
#include "context/detail/service_index.h"
#include "context/i_service_dependency.h"
#include "context/type_name.h"
#include "system/util/log_manager.h"
#include "system/util/logger.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <exception>
#include <stdexcept>

namespace vemo::context {
namespace {

const system::util::Logger& contextLogger()
{
    static const system::util::Logger logger(getTypeName<ApplicationContext>());
    return logger;
}

void requireService(const IContext::ServicePtr& service)
{
    if (!service) {
        throw std::invalid_argument("empty service pointer");
    }
}

} // namespace

// Takes the registry lock; a second entry from the thread that holds it (a hook
// calling back into the registry) would deadlock, so it is refused instead.
class ApplicationContext::Guard {
public:
    // The check comes before the lock because a thread can find its own id here only if it already
    // holds the lock. Throwing at this point also means the destructor does not run, so the outer
    // Guard keeps its lock and its owner mark.
    explicit Guard(const ApplicationContext& context) : context_(context)
    {
        if (context_.owner_.load() == std::this_thread::get_id()) {
            throw std::logic_error("application context called from inside one of its own operations");
        }
        context_.mutex_.lock();
        context_.owner_.store(std::this_thread::get_id());
    }
    ~Guard()
    {
        // The owner is cleared while the lock is still held. After unlocking, another thread could
        // already have stored its id, and this line would wipe it.
        context_.owner_.store(std::thread::id());
        context_.mutex_.unlock();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    const ApplicationContext& context_;
};

// Creating the class logger and the log manager first makes them outlive a
// registry held in a static, whose destructor still logs.
ApplicationContext::ApplicationContext()
{
    contextLogger();
    system::util::LogManager::getDefault();
}

ApplicationContext::~ApplicationContext()
{
    // The Guard is built inside the try because it can throw too, and an exception leaving a
    // destructor would end the process.
    try {
        Guard guard(*this);
        stopAll(true);
        // Bindings of stopped services would keep providers alive, and a loop of
        // them would never be freed.
        for (const ServicePtr& service : index_.all()) {
            // Services that were already stopped when stopAll reached them can still have
            // bindings, because stopWithDependants returns early for them. Services that would not
            // stop keep their providers.
            if (service->getStatus() == ServiceStatus::Stopped) {
                unbindDependencies(service);
            }
        }
    } catch (...) {
        contextLogger().error("Failed to stop services while destroying the registry");
    }
}

IContext::ServicePtr ApplicationContext::findServiceByType(const std::type_index& type)
{
    Guard guard(*this);
    // Types are looked up by name, the same key that resolveDependencies uses to find a provider.
    return index_.firstOfType(getTypeName(type));
}

IContext::ServicePtr ApplicationContext::findServiceById(const std::string& id)
{
    Guard guard(*this);
    return index_.byId(id);
}

std::vector<IContext::ServicePtr> ApplicationContext::findServicesOfType(const std::type_index& type)
{
    Guard guard(*this);
    return index_.allOfType(getTypeName(type));
}

std::vector<IContext::ServicePtr> ApplicationContext::getAllServices()
{
    Guard guard(*this);
    return index_.all();
}

void ApplicationContext::addService(const ServicePtr& service)
{
    requireService(service);
    Guard guard(*this);
    // The generated id is written to the service itself, and this must happen before the id is
    // read for the uniqueness check below.
    if (service->getServiceId().empty()) {
        service->setServiceId(index_.freeIdFor(service->getServiceType()));
    }
    std::string id = service->getServiceId();
    contextLogger().info("Adding service %s of type %s...", id.c_str(), service->getServiceType().c_str());
    if (index_.contains(service)) {
        contextLogger().warn("Service already registered");
    }
    if (index_.hasId(id)) {
        contextLogger().error("Service id duplication");
        throw std::runtime_error("duplicate service id");
    }
    index_.add(service);
}

void ApplicationContext::removeService(const ServicePtr& service)
{
    requireService(service);
    Guard guard(*this);
    remove(service);
}

void ApplicationContext::removeAllServices()
{
    Guard guard(*this);
    std::vector<ServicePtr> snapshot = index_.all();
    // The results are ignored here because remove tries again for any service that is still not
    // stopped. If that attempt also fails, it throws, and the services later in the snapshot stay
    // registered.
    for (const ServicePtr& service : snapshot) {
        Chain chain;
        stopWithDependants(service, chain);
    }
    detail::orderByDependencies(snapshot, contextLogger());
    for (const ServicePtr& service : snapshot) {
        remove(service);
    }
}

bool ApplicationContext::startService(const ServicePtr& service)
{
    requireService(service);
    Guard guard(*this);
    requireRegistered(service);
    Chain chain;
    return startWithDependencies(service, chain);
}

bool ApplicationContext::startService(const std::string& id)
{
    Guard guard(*this);
    ServicePtr found = index_.byId(id);
    if (!found) {
        contextLogger().warn("Service %s not found", id.c_str());
        // An unknown id throws, so a false result is left to mean that the service was found but
        // could not be started.
        throw std::runtime_error("service not found");
    }
    Chain chain;
    return startWithDependencies(found, chain);
}

bool ApplicationContext::startAllServices()
{
    Guard guard(*this);
    std::vector<ServicePtr> snapshot = index_.all();
    // Binding everything first means that a missing mandatory provider makes the call return false
    // before any service has been started. Bindings made up to that point remain.
    for (const ServicePtr& service : snapshot) {
        if (!resolveDependencies(service)) {
            return false;
        }
    }
    if (!detail::orderByDependencies(snapshot, contextLogger())) {
        return false;
    }
    for (const ServicePtr& service : snapshot) {
        Chain chain;
        // A service already started as the provider of an earlier one returns true at once. On a
        // failure the services started so far keep running.
        if (!startWithDependencies(service, chain)) {
            return false;
        }
    }
    return true;
}

// With no service of this type the loop has nothing to do and the result is true, whereas
// stopServicesOfType throws in that case. The result of the ordering is not needed, since
// startWithDependencies starts the providers of each service first anyway.
bool ApplicationContext::startServicesOfType(const std::type_index& type)
{
    Guard guard(*this);
    std::vector<ServicePtr> providers = index_.allOfType(getTypeName(type));
    detail::orderByDependencies(providers, contextLogger());
    for (const ServicePtr& service : providers) {
        Chain chain;
        if (!startWithDependencies(service, chain)) {
            return false;
        }
    }
    return true;
}

bool ApplicationContext::stopService(const std::string& id)
{
    Guard guard(*this);
    ServicePtr found = index_.byId(id);
    if (!found) {
        contextLogger().warn("Service %s hasn't registered yet", id.c_str());
        throw std::runtime_error("service not register");
    }
    Chain chain;
    return stopWithDependants(found, chain);
}

bool ApplicationContext::stopService(const ServicePtr& service)
{
    requireService(service);
    Guard guard(*this);
    requireRegistered(service);
    Chain chain;
    return stopWithDependants(service, chain);
}

void ApplicationContext::stopAllServices()
{
    Guard guard(*this);
    stopAll(false);
}

void ApplicationContext::stopServicesOfType(const std::type_index& type)
{
    Guard guard(*this);
    std::string typeName = getTypeName(type);
    std::vector<ServicePtr> providers = index_.allOfType(typeName);
    if (providers.empty()) {
        contextLogger().warn("No service of type %s", typeName.c_str());
        throw std::runtime_error("service not register");
    }
    // Stopping one service may already have stopped a later one in this list as its dependant;
    // that one is then passed over by the status check.
    for (const ServicePtr& service : providers) {
        Chain chain;
        stopWithDependants(service, chain);
    }
}

void ApplicationContext::setServiceGroup(const std::string& name, const std::vector<std::string>& prefixes)
{
    Guard guard(*this);
    // Groups are passed only to the graph writer; starting and stopping do not consult them.
    groups_.emplace(name, prefixes);
}

std::string ApplicationContext::dumpDependencyGraph()
{
    Guard guard(*this);
    return detail::GraphvizWriter(groups_, index_.all()).write();
}

// Lookups and bookkeeping; all run with the registry lock held.

void ApplicationContext::requireRegistered(const ServicePtr& service) const
{
    if (!index_.contains(service)) {
        contextLogger().warn("Service %s of type %s hasn't registered yet", service->getServiceId().c_str(),
                             service->getServiceType().c_str());
        throw std::runtime_error("service not register");
    }
}

// dependants_ has one entry for each binding, so a service bound twice to the same provider
// appears twice. Removing a single match per call lets unbinding take them away one at a time. The
// return must follow the erase directly because the iterator is no longer valid. A pair that is
// not there is ignored.
void ApplicationContext::eraseDependant(const ServicePtr& provider, const ServicePtr& dependant)
{
    auto range = dependants_.equal_range(provider);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == dependant) {
            dependants_.erase(it);
            return;
        }
    }
}

// Life-cycle algorithms; all run with the registry lock held.

bool ApplicationContext::resolveDependencies(const ServicePtr& service)
{
    for (IServiceDependency* dependency : service->getDependencies()) {
        // A dependency that is already bound is kept, so repeated starts do not add duplicate
        // entries to dependants_.
        if (dependency->getService()) {
            continue;
        }
        std::string typeName = getTypeName(dependency->getServiceType());
        ServicePtr provider = index_.firstOfType(typeName);
        if (provider) {
            // The binding leads a start to the provider, and the dependants_ entry leads a stop of
            // the provider back to this service. Without the entry, the provider could be stopped
            // while the service still runs.
            dependency->setService(provider);
            dependants_.emplace(provider, service);
        } else if (!dependency->isOptional()) {
            contextLogger().warn("Cannot resolve dependency of type %s for service %s's dependency '%s'",
                                 typeName.c_str(), service->getServiceId().c_str(),
                                 dependency->getName().c_str());
            return false;
        }
    }
    return true;
}

// Works depth first. If A needs B, the chain grows to A, then A and B; B starts and leaves the
// chain, and only then does A start. The status check comes before the loop check, so a provider
// shared by two services is started once and found running the second time.
bool ApplicationContext::startWithDependencies(const ServicePtr& service, Chain& chain)
{
    if (service->getStatus() == ServiceStatus::Started) {
        return true;
    }
    if (refuseLoop(service, chain)) {
        return false;
    }
    chain.push_back(service.get());
    // The order of the three conditions matters: providers must be bound before they can be
    // started, and must be running before this service starts. The first failure skips the rest.
    bool started = resolveDependencies(service) && startBoundDependencies(service, chain) && service->start();
    chain.pop_back();
    return started;
}

bool ApplicationContext::startBoundDependencies(const ServicePtr& service, Chain& chain)
{
    for (const IServiceDependency* dependency : service->getDependencies()) {
        ServicePtr provider = dependency->getService();
        // Optional covers only an absent provider. Once a provider is bound, its failure to start
        // also fails this service, even for an optional dependency.
        if (provider && !startWithDependencies(provider, chain)) {
            return false;
        }
    }
    return true;
}

// Mirrors the start: dependants stop first, then the service, and only after success are its own
// bindings dropped so that the next start resolves them afresh. If anything refuses to stop, the
// bindings stay, and the providers still count this service as a dependant.
bool ApplicationContext::stopWithDependants(const ServicePtr& service, Chain& chain)
{
    if (service->getStatus() == ServiceStatus::Stopped) {
        return true;
    }
    if (refuseLoop(service, chain)) {
        return false;
    }
    chain.push_back(service.get());
    bool stopped = stopDependants(service, chain) && service->stop();
    chain.pop_back();
    if (stopped) {
        unbindDependencies(service);
    }
    return stopped;
}

bool ApplicationContext::stopDependants(const ServicePtr& service, Chain& chain)
{
    // The lookup is repeated each round because stopping a dependant unbinds it, which erases
    // entries from dependants_, possibly the one just found. An iterator carried over from the
    // previous round could be invalid.
    for (auto entry = dependants_.find(service); entry != dependants_.end(); entry = dependants_.find(service)) {
        // This copy keeps the dependant usable after its entry has been erased.
        ServicePtr dependant = entry->second;
        if (!stopWithDependants(dependant, chain)) {
            contextLogger().warn("Failed to stop service %s depends on stoping service %s",
                                 dependant->getServiceId().c_str(), service->getServiceId().c_str());
            return false;
        }
        // Needed for a dependant that was already stopped: it returns true without unbinding, so
        // its entry would otherwise be found again without end. If unbinding has already removed
        // the entry, this does nothing.
        eraseDependant(service, dependant);
    }
    return true;
}

void ApplicationContext::unbindDependencies(const ServicePtr& service)
{
    for (IServiceDependency* dependency : service->getDependencies()) {
        ServicePtr provider = dependency->getService();
        if (provider) {
            // Must run before the binding is cleared, while the provider is still known.
            eraseDependant(provider, service);
        }
        dependency->setService(ServicePtr());
    }
}

// A service met again inside its own start or stop: the recursion would not end.
bool ApplicationContext::refuseLoop(const ServicePtr& service, const Chain& chain) const
{
    // The chain holds only the path now being followed, not every service visited, so reaching a
    // provider by two separate routes is no loop. With A, B, C on the chain and B met again, the
    // log lists B and C and leaves out A, which only leads into the loop.
    auto first = std::find(chain.begin(), chain.end(), service.get());
    if (first == chain.end()) {
        return false;
    }
    contextLogger().error("service dependencies form a loop:");
    for (auto it = first; it != chain.end(); ++it) {
        contextLogger().warn("  %s (%s)", (*it)->getServiceId().c_str(), (*it)->getServiceType().c_str());
    }
    return true;
}

// Goes through the ordered list backwards; stopWithDependants still stops dependants first, so the
// result of the ordering can be ignored. With keepGoing, a service that throws is logged and the
// rest are still tried; without it, the first exception ends the pass. A service that merely
// returns false does not end the pass in either mode.
void ApplicationContext::stopAll(bool keepGoing)
{
    std::vector<ServicePtr> snapshot = index_.all();
    detail::orderByDependencies(snapshot, contextLogger());
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        try {
            // A fresh chain for each service matters here, because an exception skips the pop_back
            // calls and would leave stale entries that look like a loop.
            Chain chain;
            stopWithDependants(*it, chain);
        } catch (const std::exception& e) {
            if (!keepGoing) {
                throw;
            }
            contextLogger().error("Failed to stop service %s: %s", (*it)->getServiceId().c_str(), e.what());
        }
    }
}

void ApplicationContext::remove(const ServicePtr& service)
{
    std::string id = service->getServiceId();
    std::string type = service->getServiceType();
    if (!index_.contains(service)) {
        contextLogger().warn("Service %s of type %s is not registered", id.c_str(), type.c_str());
        throw std::runtime_error("service not found");
    }
    contextLogger().info("Removing service %s of type %s...", id.c_str(), type.c_str());
    Chain chain;
    // A service that is already stopped skips this step, so its dependants are not stopped for it;
    // releaseDependants then throws if one of them is running.
    if (service->getStatus() != ServiceStatus::Stopped && !stopWithDependants(service, chain)) {
        throw std::runtime_error("failed to stop service");
    }
    // Comes before the erase because it may throw, and the service must then still be registered.
    releaseDependants(service);
    index_.erase(service);
    // A service that was bound but never started still has entries under its providers. They are
    // removed here so that dependants_ does not keep pointing to a service that has left the
    // registry.
    for (const IServiceDependency* dependency : service->getDependencies()) {
        ServicePtr provider = dependency->getService();
        if (provider) {
            eraseDependant(provider, service);
        }
    }
}

// Forgets the stopped dependants of a service that is going away; a running one
// keeps it registered.
void ApplicationContext::releaseDependants(const ServicePtr& service)
{
    auto range = dependants_.equal_range(service);
    for (auto it = range.first; it != range.second;) {
        const ServicePtr& dependant = it->second;
        if (dependant->getStatus() != ServiceStatus::Stopped) {
            contextLogger().warn("Service %s of type %s is still depends on service %s of type %s",
                                 dependant->getServiceId().c_str(), dependant->getServiceType().c_str(),
                                 service->getServiceId().c_str(), service->getServiceType().c_str());
            throw std::runtime_error("service in use");
        }
        // Continues from the iterator that erase returns, since the erased one can no longer be
        // advanced.
        it = dependants_.erase(it);
    }
}

boost::shared_ptr<ApplicationContext> getApplicationContext()
{
    // Created on the first call, with initialisation that is safe across threads. Callers share
    // ownership, so a copy of the pointer that is still held keeps the registry alive beyond the
    // destruction of this static.
    static const boost::shared_ptr<ApplicationContext> context = boost::make_shared<ApplicationContext>();
    return context;
}

} // namespace vemo::context
