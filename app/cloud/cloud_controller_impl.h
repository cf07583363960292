// The one CloudController: see cloud_controller.h.
#pragma once

#include "cloud/cloud_controller.h"
#include "cloud/cloud_settings.h"

#include <vector>

namespace vemo::kairon::pilot_deck {
class ICloudAccountManager;
} // namespace vemo::kairon::pilot_deck

namespace vemo::robot_platforms::kairon::ctrl {

class CloudControllerImpl : public CloudController {
public:
    explicit CloudControllerImpl(boost::shared_ptr<context::IContext> context);

    bool isCloudReachable() override;
    bool getDevice(Json::Value& out, const std::string& deviceId) override;
    bool getDevices(Json::Value& out, int page, int size) override;

private:
    boost::shared_ptr<vemo::kairon::pilot_deck::ICloudAccountManager> accountManager() const;
    // GETs the path with the token; false without an answer or a parsable body.
    bool fetch(Json::Value& out, const std::string& path, const std::vector<std::string>& headers);

    boost::shared_ptr<context::IContext> context_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
