/*
 * Gives an engine device a native widget to draw on, and makes it only once the shown window is
 * exposed.
 */
#include "support/app/engine_window.h"

#include "support/window_exposed.h"
#include "views/irr_device_factory.h"
#include "views/native_window_embedding.h"

#include <QTest>

namespace pilotdeck::test {

using namespace vemo::robot_platforms::kairon::gui;

EngineWindow::EngineWindow(int width, int height)
{
    prepareEngineWidget(*this);
    resize(width, height);
    show();
    if (!canEmbedEngine() || !pilotdeck::test::waitExposed(this))
        return;
    IrrDeviceFactory factory;
    device_ = factory.createDevice(engineCreationParameters(*this, irr::video::EDT_OPENGL));
}

EngineWindow::~EngineWindow()
{
    // Runs before the QWidget base goes, so the device closes while its window still exists.
    if (device_) {
        device_->closeDevice();
        device_->drop();
    }
}

} // namespace pilotdeck::test
