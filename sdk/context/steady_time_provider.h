// The time provider service: counts elapsed time from its last start on the
// steady clock. Registered in the application context; elapsed readings and
// sleeps may come from any thread. A service, so it sits above the service
// base; its namespace (and so its type name in the registry) stays system.util.
#pragma once

#include "context/base_service.h"
#include "system/util/i_time_provider.h"

#include <atomic>
#include <boost/shared_ptr.hpp>

namespace vemo::system::util {

class SteadyTimeProvider : public context::BaseService<SteadyTimeProvider>, public ITimeProvider {
public:
    static boost::shared_ptr<SteadyTimeProvider> create();

    SteadyTimeProvider();

    int64_t elapsedMilliseconds() override;
    int64_t elapsedMicroseconds() override;
    int64_t elapsedNanoseconds() override;
    void sleepMilliseconds(int64_t milliseconds) override;

protected:
    bool onStart() override;
    bool onStop() override;

private:
    // Steady reading at the last start; 0 before the first, so elapsed counts from the clock's origin.
    std::atomic<int64_t> startNanoseconds_{0};
};

} // namespace vemo::system::util
