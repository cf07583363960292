// The robot's impact sensors of one kind while they are triggered: a small
// box per bumper, cliff sensor or magnetic tape detector, a fan per sonar
// whose radius follows the measured distance, each with a red-backed label.
// Markers hang under the scene's root node in world coordinates; labels are
// GUI elements moved to the marker's screen position. The sensor layers call
// setSensors every frame. GUI thread only.
#pragma once

#include "scene/display_options.h"
#include "scene/objects/impact_sensor_reading.h"
#include "scene/objects/object3d_base.h"

#include <irrlicht/IGUIStaticText.h>

#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

class ImpactSensors3DObject : public Object3DBase {
public:
    struct Marker {
        irr::scene::ISceneNode* marker = nullptr;
        irr::gui::IGUIStaticText* label = nullptr;
        int kind = 0;
    };

    explicit ImpactSensors3DObject(Object3DManager* manager);
    ~ImpactSensors3DObject() override;

    static boost::shared_ptr<ImpactSensors3DObject> create(Object3DManager* manager);

    // kind: 0 bumper, 1 cliff, 2 sonar, 5 magnetic tape; other kinds get no
    // marker. The table is rebuilt in the same call when a sensor changes kind
    // or leaves the list.
    void setSensors(const core::Pose& robot, const std::vector<ImpactSensorReading>& sensors,
                    const DisplayOptions& options, int kind, bool layerVisible);

    const std::map<int32_t, Marker>& markers() const { return markers_; }

    static bool isTriggered(const ImpactSensorReading& sensor, float value, const DisplayOptions& options);

private:
    bool setIsUnchanged(const std::vector<ImpactSensorReading>& sensors) const;
    void clearMarkers();
    irr::scene::ISceneNode* makeMarker(const DisplayOptions& options, int kind, const irr::core::vector3df& position,
                                       const irr::core::vector3df& rotation);
    irr::gui::IGUIStaticText* makeLabel(int kind, int32_t id);

    std::map<int32_t, Marker> markers_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
