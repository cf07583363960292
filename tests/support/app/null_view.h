// One 3D view on the engine's null device for layer tests: a visual front end
// initialised over its own device (no scene drives the layers), the key under
// which layers make that view's objects. GUI thread.
#pragma once

#include "scene/front_end_host.h"
#include "scene/irr_visual_front_end_impl.h"
#include "support/app/null_engine.h"

namespace vemo::kairon::pilot_deck::test {

class NullView {
public:
    using FrontEnd = robot_platforms::kairon::gui::IrrVisualFrontEndImpl;

    explicit NullView(IRobotData* data = nullptr);
    ~NullView();
    NullView(const NullView&) = delete;
    NullView& operator=(const NullView&) = delete;

    FrontEnd* frontEnd() { return &frontEnd_; }

private:
    pilotdeck::test::NullEngine engine_;
    robot_platforms::kairon::gui::FrontEndHost host_;
    FrontEnd frontEnd_{host_};
};

} // namespace vemo::kairon::pilot_deck::test
