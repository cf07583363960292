// Everything of the service base that does not depend on the service class: the
// status machine, id, logger and the two declared lists. Derived services
// implement onStart/onStop; start and stop hold the service lock while a hook runs.
#pragma once

#include "context/i_service.h"
#include "system/util/logger.h"

#include <boost/thread/mutex.hpp>

namespace vemo::context::detail {

class BaseServiceImpl : public IService {
public:
    ~BaseServiceImpl() override;

    std::string getServiceId() const override;
    // Also renames the logger: an id that begins with the type name becomes the
    // source itself, any other id is appended as "<type>#<id>".
    void setServiceId(const std::string& id) override;
    std::string getServiceType() const override;
    const std::vector<std::type_index>& getProvides() const override;
    const std::vector<IServiceDependency*>& getDependencies() const override;
    ServiceStatus getStatus() const override;
    // A hook that throws leaves the service where it was (stopped after a failed
    // start, started after a failed stop); the exception passes on.
    bool start() override;
    bool stop() override;

protected:
    explicit BaseServiceImpl(std::string typeName);

    // Run on the caller's thread with the service lock held: they must not call
    // this service's locked operations.
    virtual bool onStart() = 0;
    virtual bool onStop() = 0;

    // Only while stopped; std::runtime_error otherwise.
    void addProvide(const std::type_index& type);
    // The dependency is a member of the derived service and is not owned.
    void addDepend(IServiceDependency* dependency);

    const system::util::Logger& logger() const { return logger_; }
    // The service lock, also free for the derived service's own state.
    boost::mutex& serviceMutex() const { return mutex_; }

private:
    struct Transition;
    static const Transition startTransition;
    static const Transition stopTransition;

    bool run(const Transition& transition);
    bool runHook(const Transition& transition);

    mutable boost::mutex mutex_;
    ServiceStatus status_ = ServiceStatus::Stopped;
    system::util::Logger logger_;
    std::string id_;
    const std::string typeName_;
    std::vector<std::type_index> provides_;
    std::vector<IServiceDependency*> dependencies_;
};

} // namespace vemo::context::detail
