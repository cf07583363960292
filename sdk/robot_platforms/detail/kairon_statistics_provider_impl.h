// The statistics feature over a robot client (TCP or REST): each operation is
// one getStatistics request with its own option (0 to 3), waited for on the
// calling thread, and the robot's JSON value read as an integer or a real
// number by JsonCpp's conversions (Json::LogicError for a value that does not
// convert). Nothing is cached. Calls may come from several threads at once;
// never call one on the client's completion thread (it is refused there).
#pragma once

#include "features/detail/statistics_provider_impl.h"
#include "robot_platforms/detail/kairon_async_client.h"

#include <boost/shared_ptr.hpp>

#include <chrono>

namespace vemo::robot_platforms::detail {

class KaironStatisticsProviderImpl : public features::detail::StatisticsProviderImpl {
public:
    static constexpr std::chrono::milliseconds defaultCallTimeout{30000};

    // Nothing is sent. Every request waits at most `callTimeout` for its
    // answer (tests shorten it).
    explicit KaironStatisticsProviderImpl(boost::shared_ptr<KaironAsyncClient> client,
                                          std::chrono::milliseconds callTimeout = defaultCallTimeout);

    bool start() override { return true; }
    bool stop() override { return true; }

    int32_t getStatisticsInt() override;
    double getStatisticsReal() override;
    double getStatisticsReal2() override;
    int32_t getStatisticsInt2() override;

private:
    Json::Value ask(int32_t option);

    boost::shared_ptr<KaironAsyncClient> client_;
    std::chrono::milliseconds callTimeout_;
};

} // namespace vemo::robot_platforms::detail
