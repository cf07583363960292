// What the cloud knows about the user's robots: whether the cloud answers at
// all, one registered device and the user's device list. Requests go through
// CloudHttpClient on the caller's thread with the account service's tokens;
// failures are only a false result. Holds no state of its own, so one object
// may serve several threads as far as the account service does.
#pragma once

#include <boost/shared_ptr.hpp>
#include <json/value.h>

#include <string>

namespace vemo::context {
class IContext;
} // namespace vemo::context

namespace vemo::robot_platforms::kairon::ctrl {

class CloudController {
public:
    // Finds the settings and the account service in this context; null: the application context.
    static boost::shared_ptr<CloudController> create(boost::shared_ptr<context::IContext> context = nullptr);

    virtual ~CloudController();

    // True when a GET of the cloud's base address completed, whatever its status.
    virtual bool isCloudReachable() = 0;
    // The device's JSON into out (null first); true only for status 200.
    virtual bool getDevice(Json::Value& out, const std::string& deviceId) = 0;
    // The user's devices into out; page and size are sent when not negative.
    virtual bool getDevices(Json::Value& out, int page, int size) = 0;
};

} // namespace vemo::robot_platforms::kairon::ctrl
