// Engine device creation as a test scripts it: which drivers count as
// supported and what creating a device returns; by default the engine's own
// answers. Records every creation.
#pragma once

#include "views/irr_device_factory.h"

#include <functional>

namespace pilotdeck::test {

class ScriptedDeviceFactory : public vemo::robot_platforms::kairon::gui::IIrrDeviceFactory {
public:
    bool isDriverSupported(irr::video::E_DRIVER_TYPE type) const override
    {
        return supported ? supported(type) : engine_.isDriverSupported(type);
    }
    irr::IrrlichtDevice* createDevice(const irr::SIrrlichtCreationParameters& params) override
    {
        ++creations;
        lastParams = params;
        return create ? create(params) : engine_.createDevice(params);
    }

    std::function<bool(irr::video::E_DRIVER_TYPE)> supported;
    std::function<irr::IrrlichtDevice*(const irr::SIrrlichtCreationParameters&)> create;
    int creations = 0;
    irr::SIrrlichtCreationParameters lastParams;

private:
    vemo::robot_platforms::kairon::gui::IrrDeviceFactory engine_;
};

} // namespace pilotdeck::test
