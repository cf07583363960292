// Test services for the registry and the service base: configurable hooks, any
// number of dependencies, and a shared journal of hook calls. Plus a log
// capture that waits until everything logged so far has reached it.
#pragma once

#include "context/base_service.h"
#include "context/service_dependency.h"
#include "support/capturing_log_appender.h"
#include "system/util/log_manager.h"
#include "system/util/logger.h"

#include <boost/make_shared.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vemo::context::test {

struct IAlpha {
    virtual ~IAlpha() = default;
};
struct IBeta {
    virtual ~IBeta() = default;
};
struct INobody {
    virtual ~INobody() = default;
};

using Journal = std::shared_ptr<std::vector<std::string>>;

// The service type the fake reports, which also names its log source.
inline const std::string fakeServiceType = "vemo.context.test.FakeService";

class FakeService : public BaseService<FakeService>, public IAlpha, public IBeta {
public:
    static boost::shared_ptr<FakeService> create(const std::string& id = "", Journal journal = nullptr)
    {
        auto service = boost::make_shared<FakeService>(std::move(journal));
        if (!id.empty()) {
            service->setServiceId(id);
        }
        return service;
    }

    explicit FakeService(Journal journal) : journal_(std::move(journal)) {}

    FakeService& provides(const std::type_index& type)
    {
        addProvide(type);
        return *this;
    }

    template <class I>
    ServiceDependency<I>& needs(const std::string& name, bool optional = false)
    {
        auto dependency = std::make_unique<ServiceDependency<I>>(name, optional);
        ServiceDependency<I>& held = *dependency;
        addDepend(dependency.get());
        dependencies_.push_back(std::move(dependency));
        return held;
    }

    std::function<bool()> startHook = [] { return true; };
    std::function<bool()> stopHook = [] { return true; };
    int starts = 0;
    int stops = 0;

protected:
    bool onStart() override
    {
        ++starts;
        note("start ");
        return startHook();
    }
    bool onStop() override
    {
        ++stops;
        note("stop ");
        return stopHook();
    }

private:
    // The hook holds the service lock, so the id comes from the logger's source.
    void note(const std::string& what)
    {
        if (journal_) {
            journal_->push_back(what + logger().getSource());
        }
    }

    Journal journal_;
    std::vector<std::unique_ptr<IServiceDependency>> dependencies_;
};

// Records every line logged while it lives.
class LogCapture {
public:
    LogCapture() : appender_(std::make_shared<pilotdeck::test::CapturingLogAppender>())
    {
        system::util::LogManager::getDefault()->addAppender(appender_);
    }
    ~LogCapture() { system::util::LogManager::getDefault()->removeAppender(appender_); }

    // Texts from one source, once everything logged before the call has arrived.
    std::vector<std::string> textsFrom(const std::string& source)
    {
        flush();
        return appender_->textsFrom(source);
    }
    std::vector<std::shared_ptr<const system::util::LogData>> records()
    {
        flush();
        return appender_->records();
    }

private:
    void flush()
    {
        const std::string marker = "flush " + std::to_string(++flushes_);
        system::util::Logger("test.flush").info("%s", marker.c_str());
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            for (const auto& text : appender_->textsFrom("test.flush")) {
                if (text == marker) {
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::shared_ptr<pilotdeck::test::CapturingLogAppender> appender_;
    int flushes_ = 0;
};

} // namespace vemo::context::test
