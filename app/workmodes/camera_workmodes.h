// The camera workmodes: a left drag turns the camera about its target
// (rotate) or pans it (translate), one cursor step per drag event. Presses,
// releases, moves and the wheel fall through, so a click still reaches the
// default workmode and the wheel still zooms. Deactivation unchecks the
// owning camera command. The workspace is held weakly. GUI thread.
#pragma once

#include "host_api/workmodes/i_workmode.h"
#include "host_api/workspace/i_workspace_view.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class IWorkmodeWorkspace;

class CameraWorkmode : public IWorkmode {
public:
    void deactivate() override;
    // Left drags only; the trail is not used.
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

protected:
    using CameraMove = void (IWorkspaceView::*)(int x0, int y0, int x1, int y1);

    CameraWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace, CameraMove move, const char* ownerId);

private:
    const boost::weak_ptr<IWorkmodeWorkspace> workspace_;
    const CameraMove move_;
    const char* const ownerId_;
};

class CameraRotateWorkmode : public CameraWorkmode {
public:
    static constexpr const char* workmodeId = "com.norvane.kairon.pilot_deck.workmode_camera_rotate";
    static constexpr const char* ownerId = "com.norvane.kairon.pilot_deck.command_camerarotate";

    explicit CameraRotateWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace);
    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Camera Rotate"; }
};

class CameraTranslateWorkmode : public CameraWorkmode {
public:
    static constexpr const char* workmodeId = "com.norvane.kairon.pilot_deck.workmode_camera_translate";
    static constexpr const char* ownerId = "com.norvane.kairon.pilot_deck.command_cameratranslate";

    explicit CameraTranslateWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace);
    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Camera Translate"; }
};

} // namespace vemo::kairon::pilot_deck
