// A service's dependency on the interface I, held as a member of the service and
// declared with addDepend. The registry binds it; hooks call get(). Any thread.
#pragma once

#include "context/i_service.h"
#include "context/i_service_dependency.h"

#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>
#include <utility>

namespace vemo::context {
namespace detail {

[[noreturn]] void throwServiceNotCastable(const std::type_index& type, const std::string& name);

} // namespace detail

template <class I>
class ServiceDependency : public IServiceDependency {
public:
    ServiceDependency(std::string name, bool optional)
        : name_(std::move(name)), optional_(optional)
    {
    }

    std::string getName() const override
    {
        boost::lock_guard<boost::mutex> lock(mutex_);
        return name_;
    }

    std::type_index getServiceType() const override { return typeid(I); }

    bool isOptional() const override { return optional_; }

    boost::shared_ptr<IService> getService() const override
    {
        boost::lock_guard<boost::mutex> lock(mutex_);
        return service_;
    }

    void setService(const boost::shared_ptr<IService>& service) override
    {
        boost::lock_guard<boost::mutex> lock(mutex_);
        if (service && dynamic_cast<I*>(service.get()) == nullptr) {
            detail::throwServiceNotCastable(typeid(I), name_);
        }
        service_ = service;
    }

    // Casts on every call; null while unbound.
    I* get() const
    {
        boost::lock_guard<boost::mutex> lock(mutex_);
        return dynamic_cast<I*>(service_.get());
    }

private:
    mutable boost::mutex mutex_;
    std::string name_;
    boost::shared_ptr<IService> service_;
    const bool optional_;
};

} // namespace vemo::context
