// A shown native widget with an OpenGL engine device on it, for frame tests
// under Xvfb that need the engine but not the map view.
#pragma once

#include <QWidget>

#include <irrlicht/IrrlichtDevice.h>

namespace pilotdeck::test {

class EngineWindow : public QWidget {
public:
    // Null device() when the window or the device could not be made.
    EngineWindow(int width, int height);
    ~EngineWindow() override;
    QPaintEngine* paintEngine() const override { return nullptr; }
    irr::IrrlichtDevice* device() const { return device_; }

private:
    irr::IrrlichtDevice* device_ = nullptr;
};

} // namespace pilotdeck::test
