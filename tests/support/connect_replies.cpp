/*
 * Builds JSON replies and registers them with a fake robot by command name, plus a fallback for
 * other commands.
 */
#include "support/connect_replies.h"

namespace pilotdeck::test {

Json::Value versionReply(const std::string& version)
{
    // Starts as null and becomes an object at the first key assignment.
    Json::Value reply;
    reply["timestamp"] = 1;
    reply["kdk_version"] = version;
    return reply;
}

Json::Value deviceReply(const std::string& deviceId)
{
    Json::Value reply;
    reply["deviceID"] = deviceId;
    reply["modelId"] = 3;
    reply["modelName"] = "K3";
    reply["manufacturerId"] = 1;
    reply["manufacturerName"] = "Kairon";
    reply["hardwareVersion"] = "1.0";
    // Fixed: the version given to answerConnectRequests changes only kdk_version.
    reply["softwareVersion"] = "3.1.0-rtm";
    return reply;
}

void answerConnectRequests(FakeRobot& robot, const std::string& version, const std::string& deviceId)
{
    robot.onOther(FakeRobot::unsupported());
    robot.on("getkdkversion", FakeRobot::reply(versionReply(version)));
    robot.on("getdeviceinfo", FakeRobot::reply(deviceReply(deviceId)));
}

} // namespace pilotdeck::test
