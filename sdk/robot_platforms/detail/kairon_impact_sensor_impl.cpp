/*
 * Turns the client's asynchronous impact-sensor requests into blocking calls. Each read binds its
 * client method, leaves _1 open for the callback and hands the result to invokeSync with the
 * common time limit. The reads by id turn an invalid-argument exception into false, while the
 * other two let it through.
 */
#include "robot_platforms/detail/kairon_impact_sensor_impl.h"

#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/sdk_exceptions.h"

#include <boost/bind/bind.hpp>

namespace vemo::robot_platforms::detail {

using boost::placeholders::_1;

KaironImpactSensorImpl::KaironImpactSensorImpl(boost::shared_ptr<KaironAsyncClient> client,
                                               std::chrono::milliseconds callTimeout)
    : client_(std::move(client)), callTimeout_(callTimeout)
{
}

bool KaironImpactSensorImpl::getSensors(std::vector<ImpactSensorInfo>& sensors)
{
    // The assignment happens only once invokeSync has returned, so a call that throws leaves the
    // caller's list as it was.
    sensors = invokeSync<std::vector<ImpactSensorInfo>>(
        callTimeout_, boost::bind(&KaironAsyncClient::getImpactSensors, client_, _1));
    return true;
}

bool KaironImpactSensorImpl::getSensorValues(std::map<ImpactSensorID, ImpactSensorValue>& values)
{
    values = invokeSync<std::map<ImpactSensorID, ImpactSensorValue>>(
        callTimeout_, boost::bind(&KaironAsyncClient::getImpactSensorValues, client_, _1));
    return true;
}

bool KaironImpactSensorImpl::getSensorValuesById(const std::vector<ImpactSensorID>& ids,
                                                 std::vector<ImpactSensorValue>& values)
{
    try {
        // The bind holds its own copy of the ids and of the client pointer.
        values = invokeSync<std::vector<ImpactSensorValue>>(
            callTimeout_, boost::bind(&KaironAsyncClient::getImpactSensorValuesById, client_, ids, _1));
    } catch (const InvalidArgumentsException&) {
        return false;
    }
    return true;
}

bool KaironImpactSensorImpl::getSensorValue(ImpactSensorID id, ImpactSensorValue& value)
{
    try {
        value = invokeSync<ImpactSensorValue>(callTimeout_,
                                              boost::bind(&KaironAsyncClient::getImpactSensorValue, client_, id, _1));
    } catch (const InvalidArgumentsException&) {
        // The caller's value is untouched here; other exceptions, of whatever kind, pass through.
        return false;
    }
    return true;
}

} // namespace vemo::robot_platforms::detail
