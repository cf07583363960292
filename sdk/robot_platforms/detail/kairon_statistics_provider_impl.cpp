/*
 * Turns four fixed option numbers into blocking robot requests. Each getter picks an option and a
 * JsonCpp conversion, while ask() sends the request and waits, so a robot error or a time-out
 * leaves a getter as an exception.
 */
#include "robot_platforms/detail/kairon_statistics_provider_impl.h"

#include "features/statistics_provider/statistics_option.h"
#include "robot_platforms/detail/kairon_sync.h"

#include <boost/bind/bind.hpp>

namespace vemo::robot_platforms::detail {

using boost::placeholders::_1;
using features::statistics_provider::StatisticsOption;

KaironStatisticsProviderImpl::KaironStatisticsProviderImpl(boost::shared_ptr<KaironAsyncClient> client,
                                                           std::chrono::milliseconds callTimeout)
    : client_(std::move(client)), callTimeout_(callTimeout)
{
}

Json::Value KaironStatisticsProviderImpl::ask(int32_t option)
{
    // The bind stores its own copy of the client pointer and leaves _1 for the completion callback
    // that invokeSync supplies.
    return invokeSync<Json::Value>(static_cast<int>(callTimeout_.count()),
                                   boost::bind(&KaironAsyncClient::getStatistics, client_, StatisticsOption(option), _1));
}

// asInt() drops a fraction, so 3.7 reads as 3, and a JSON null reads as 0.
int32_t KaironStatisticsProviderImpl::getStatisticsInt() { return ask(0).asInt(); }

// asDouble() also accepts an integer reply, so 5 reads as 5.0.
double KaironStatisticsProviderImpl::getStatisticsReal() { return ask(1).asDouble(); }

double KaironStatisticsProviderImpl::getStatisticsReal2() { return ask(2).asDouble(); }

int32_t KaironStatisticsProviderImpl::getStatisticsInt2() { return ask(3).asInt(); }

} // namespace vemo::robot_platforms::detail
