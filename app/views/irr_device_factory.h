// Where the main-frame map view gets its engine device: the engine itself in
// the program, a scripted stand-in in tests that force every outcome of device
// creation. GUI thread.
#pragma once

#include <irrlicht/IrrlichtDevice.h>
#include <irrlicht/SIrrCreationParameters.h>

#include <memory>

namespace vemo::robot_platforms::kairon::gui {

class IIrrDeviceFactory {
public:
    virtual ~IIrrDeviceFactory() = default;
    virtual bool isDriverSupported(irr::video::E_DRIVER_TYPE type) const = 0;
    // Null when the engine makes no device; the caller owns the reference.
    virtual irr::IrrlichtDevice* createDevice(const irr::SIrrlichtCreationParameters& params) = 0;
};

// The engine's own answers.
class IrrDeviceFactory : public IIrrDeviceFactory {
public:
    static std::shared_ptr<IIrrDeviceFactory> create();
    bool isDriverSupported(irr::video::E_DRIVER_TYPE type) const override;
    irr::IrrlichtDevice* createDevice(const irr::SIrrlichtCreationParameters& params) override;
};

} // namespace vemo::robot_platforms::kairon::gui
