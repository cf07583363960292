// The main window's seam for workspace, workmode and command tests: the
// move-options dialog answers from a script without showing anything, and
// every dialog run and health-form request is counted. GUI thread.
#pragma once

#include "workspace/i_main_window_shell.h"

#include <vector>

namespace vemo::kairon::pilot_deck::test {

class StubMainWindowShell : public IMainWindowShell {
public:
    using MoveOptions = features::motion_planner::MoveOptions;
    using DeviceInfo = robot_platforms::kairon::ctrl::ControllerDeviceInfo;

    boost::optional<MoveOptions> runMoveOptionsDialog(const DeviceInfo& device) override
    {
        dialogDevices_.push_back(device);
        return moveOptions_;
    }
    void showBaseHealthInfoForm() override { ++healthForms_; }

    // None (the default): the dialog is cancelled.
    void answerMoveOptions(boost::optional<MoveOptions> options) { moveOptions_ = std::move(options); }
    // The device record of each dialog run, in order.
    const std::vector<DeviceInfo>& dialogDevices() const { return dialogDevices_; }
    int healthForms() const { return healthForms_; }

private:
    boost::optional<MoveOptions> moveOptions_;
    std::vector<DeviceInfo> dialogDevices_;
    int healthForms_ = 0;
};

} // namespace vemo::kairon::pilot_deck::test
