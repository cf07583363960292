/*
 * Owns one Irrlicht device: createDeviceEx hands over a reference, drop gives it back, and the
 * scene manager is borrowed from the device.
 */
#include "support/app/null_engine.h"

#include <irrlicht/irrlicht.h>

namespace pilotdeck::test {

NullEngine::NullEngine()
{
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.LoggingLevel = irr::ELL_NONE;
    device_ = irr::createDeviceEx(params);
}

NullEngine::~NullEngine()
{
    device_->drop();
}

irr::scene::ISceneManager* NullEngine::sceneManager()
{
    return device_->getSceneManager();
}

} // namespace pilotdeck::test
