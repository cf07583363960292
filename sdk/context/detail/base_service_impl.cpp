/*
 * Drives a service through its life cycle with one routine for both directions. start and stop
 * each pass a table row to run, which checks the status under the service lock; runHook then calls
 * the derived class's hook and settles the status from its outcome. The provided interfaces and
 * dependencies are guarded by that same lock and status, so they stay fixed while a hook runs.
 */
#include "context/detail/base_service_impl.h"

#include <boost/thread/lock_guard.hpp>
#include <exception>
#include <stdexcept>
#include <utility>

namespace vemo::context::detail {

// One table row per direction, so start and stop share one state machine.
struct BaseServiceImpl::Transition {
    // Also the state restored when the hook returns false or throws.
    ServiceStatus from;
    ServiceStatus during;
    ServiceStatus to;
    // Points at a virtual method, so the call through it reaches the derived class's override.
    bool (BaseServiceImpl::*hook)();
    const char* beginText;
    const char* successText;
    const char* failureText;
};

const BaseServiceImpl::Transition BaseServiceImpl::startTransition = {
    ServiceStatus::Stopped, ServiceStatus::Starting, ServiceStatus::Started,
    &BaseServiceImpl::onStart, "Starting up service...", "Successfully start service",
    "Failed to start service"};

const BaseServiceImpl::Transition BaseServiceImpl::stopTransition = {
    ServiceStatus::Started, ServiceStatus::Stopping, ServiceStatus::Stopped,
    &BaseServiceImpl::onStop, "Shuting down service...", "Successfully stopped service",
    "Failed to stop service"};

// Members are initialised in declaration order, logger_ before typeName_, so the logger reads the
// parameter before it is moved from. Swapping the two declarations would break that.
BaseServiceImpl::BaseServiceImpl(std::string typeName)
    : logger_(typeName), typeName_(std::move(typeName))
{
}

BaseServiceImpl::~BaseServiceImpl() = default;

std::string BaseServiceImpl::getServiceId() const
{
    boost::lock_guard<boost::mutex> lock(mutex_);
    return id_;
}

void BaseServiceImpl::setServiceId(const std::string& id)
{
    boost::lock_guard<boost::mutex> lock(mutex_);
    id_ = id;
    // With type "a::Clock", id "a::Clock#0" becomes the source unchanged, while id "main" gives
    // "a::Clock#main".
    bool namedAfterType = id.compare(0, typeName_.size(), typeName_) == 0;
    logger_.setSource(namedAfterType ? id : typeName_ + "#" + id);
}

std::string BaseServiceImpl::getServiceType() const
{
    // Needs no lock because the name is const after construction.
    return typeName_;
}

const std::vector<std::type_index>& BaseServiceImpl::getProvides() const
{
    boost::lock_guard<boost::mutex> lock(mutex_);
    return provides_;
}

const std::vector<IServiceDependency*>& BaseServiceImpl::getDependencies() const
{
    boost::lock_guard<boost::mutex> lock(mutex_);
    return dependencies_;
}

ServiceStatus BaseServiceImpl::getStatus() const
{
    boost::lock_guard<boost::mutex> lock(mutex_);
    return status_;
}

bool BaseServiceImpl::start()
{
    return run(startTransition);
}

bool BaseServiceImpl::stop()
{
    return run(stopTransition);
}

void BaseServiceImpl::addProvide(const std::type_index& type)
{
    boost::lock_guard<boost::mutex> lock(mutex_);
    // Holds during construction too, since status_ begins as Stopped; that lets a derived
    // constructor declare its lists.
    if (status_ != ServiceStatus::Stopped) {
        throw std::runtime_error("Provides can only be modifed at stopped status");
    }
    provides_.push_back(type);
}

void BaseServiceImpl::addDepend(IServiceDependency* dependency)
{
    boost::lock_guard<boost::mutex> lock(mutex_);
    if (status_ != ServiceStatus::Stopped) {
        throw std::runtime_error("Depends can only be modifed at stopped status");
    }
    dependencies_.push_back(dependency);
}

bool BaseServiceImpl::run(const Transition& transition)
{
    boost::lock_guard<boost::mutex> lock(mutex_);
    if (status_ == transition.from) {
        return runHook(transition);
    }
    // Starting a started service, or stopping a stopped one, succeeds without running the hook
    // again.
    if (status_ == transition.to) {
        return true;
    }
    if (status_ == ServiceStatus::Starting || status_ == ServiceStatus::Stopping) {
        throw std::runtime_error("Service is starting up or stopping, shouldn't be in this branch");
    }
    throw std::runtime_error("Unexpected branch");
}

bool BaseServiceImpl::runHook(const Transition& transition)
{
    status_ = transition.during;
    logger_.info("%s", transition.beginText);
    bool succeeded = false;
    try {
        succeeded = (this->*transition.hook)();
    } catch (const std::exception& e) {
        // The status goes back before the exception leaves, so a later attempt passes the check in
        // run again.
        status_ = transition.from;
        logger_.error("%s: %s", transition.failureText, e.what());
        throw;
    } catch (...) {
        status_ = transition.from;
        logger_.error("%s: unknown exception", transition.failureText);
        throw;
    }
    // A hook that returns false is a failure without an exception: a refused stop leaves the
    // service Started and the caller gets false.
    status_ = succeeded ? transition.to : transition.from;
    if (succeeded) {
        logger_.info("%s", transition.successText);
    } else {
        logger_.error("%s", transition.failureText);
    }
    return succeeded;
}

} // namespace vemo::context::detail
