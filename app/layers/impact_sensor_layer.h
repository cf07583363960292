// The triggered impact sensors of one kind around the drawn robot: bumpers,
// cliff sensors, sonars and magnetic-tape detectors. The sensor set puts its
// markers into the scene itself, so objects is always empty; the layer's
// visibility reaches the markers at the next refresh.
#pragma once

#include "layers/host_layer.h"

namespace vemo::kairon::pilot_deck {

class ImpactSensorLayer : public HostLayer {
public:
    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    // On a new pose, sensor list or sensor value: the sensors at the robot
    // layer's smoothed pose of the view, at the origin without one. Every
    // frame while the robot is retried or not answering: no marker shown.
    void update(IRobotData* data, FrontEnd* frontEnd) override;
    std::vector<Object3DPtr> objects(FrontEnd* frontEnd) override;

protected:
    ImpactSensorLayer(std::string id, const char* name, int sensorKind, boost::shared_ptr<context::IContext> context);

private:
    core::Pose robotPose(FrontEnd* frontEnd) const;

    const int sensorKind_;
};

class BumperLayer : public ImpactSensorLayer {
public:
    static constexpr const char* layerId = "kairon.pilot_deck.layer.bumper";
    explicit BumperLayer(boost::shared_ptr<context::IContext> context = context::getApplicationContext());
};

class CliffLayer : public ImpactSensorLayer {
public:
    static constexpr const char* layerId = "kairon.pilot_deck.layer.cliff";
    explicit CliffLayer(boost::shared_ptr<context::IContext> context = context::getApplicationContext());
};

class SonarLayer : public ImpactSensorLayer {
public:
    static constexpr const char* layerId = "kairon.pilot_deck.layer.sonar";
    explicit SonarLayer(boost::shared_ptr<context::IContext> context = context::getApplicationContext());
};

class MagTapeLayer : public ImpactSensorLayer {
public:
    static constexpr const char* layerId = "kairon.pilot_deck.layer.magtape";
    explicit MagTapeLayer(boost::shared_ptr<context::IContext> context = context::getApplicationContext());
};

} // namespace vemo::kairon::pilot_deck
