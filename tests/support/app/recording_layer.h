// A layer whose 3D objects a test scripts frame by frame, counting how often
// the views asked for them.
#pragma once

#include "layers/robot_layer.h"

#include <string>
#include <vector>

namespace pilotdeck::test {

using vemo::kairon::pilot_deck::LayerObjects;
using vemo::kairon::pilot_deck::ViewKey;

class RecordingLayer : public vemo::kairon::pilot_deck::ILayer {
public:
    explicit RecordingLayer(std::string id) : id_(std::move(id)) {}
    std::string getId() const override { return id_; }
    LayerObjects objects(ViewKey view) override
    {
        views.push_back(view);
        return scripted;
    }

    LayerObjects scripted;
    std::vector<ViewKey> views;

private:
    std::string id_;
};

// The robot layer with scripted robot poses.
class ScriptedRobotLayer : public vemo::kairon::pilot_deck::RobotLayer {
public:
    std::vector<vemo::core::Pose> robotPoses(ViewKey) const override { return poses; }
    std::vector<vemo::core::Pose> poses;
};

} // namespace pilotdeck::test
