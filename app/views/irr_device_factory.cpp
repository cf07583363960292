/*
 * Passes driver queries and device creation straight to Irrlicht and keeps no state; createDevice
 * hands on the engine's raw pointer unchanged, null included.
 */
#include "views/irr_device_factory.h"

#include <irrlicht/irrlicht.h>

namespace vemo::robot_platforms::kairon::gui {

std::shared_ptr<IIrrDeviceFactory> IrrDeviceFactory::create()
{
    return std::make_shared<IrrDeviceFactory>();
}

bool IrrDeviceFactory::isDriverSupported(irr::video::E_DRIVER_TYPE type) const
{
    return irr::IrrlichtDevice::isDriverSupported(type);
}

irr::IrrlichtDevice* IrrDeviceFactory::createDevice(const irr::SIrrlichtCreationParameters& params)
{
    return irr::createDeviceEx(params);
}

} // namespace vemo::robot_platforms::kairon::gui
