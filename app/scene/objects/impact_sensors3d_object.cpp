/*
 * Keeps a table from sensor id to a marker node and its label, which each setSensors call brings
 * in line with the readings. A changed kind or a vanished id empties the table first. Then each
 * sensor of the requested kind gets its pose in engine coordinates, its marker is made or moved,
 * and marker and label are shown only while the reading triggers. The table owns one reference to
 * each node and label, given back in clearMarkers.
 */
#include "scene/objects/impact_sensors3d_object.h"

#include "scene/objects/coloured_box.h"
#include "scene/objects/object3d_manager.h"
#include "scene/objects/sonar_fan_mesh.h"
#include "services/format_bounded.h"

#include <irrlicht/IGUIEnvironment.h>
#include <irrlicht/ISceneCollisionManager.h>
#include <irrlicht/IMeshSceneNode.h>
#include <irrlicht/SMesh.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <algorithm>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

constexpr float epsilon = 1.1920929e-7f;
constexpr float impactDegreesPerRadian = 180 / 3.1415927f;
constexpr int sonar = 2;
constexpr size_t labelLength = 128;

// Covers the same kinds as makeMarker. setSensors makes the marker first and skips the label when
// there is none, so the null never reaches the formatter. A new kind has to be added in both
// places.
const wchar_t* labelFormat(int kind)
{
    switch (kind) {
    case 0:
        return L"Bumper#%d";
    case 1:
        return L"Cliff#%d";
    case 2:
        return L"Sonar#%d";
    case 5:
        return L"Mag Tape#%d";
    default:
        return nullptr;
    }
}

} // namespace

ImpactSensors3DObject::ImpactSensors3DObject(Object3DManager* manager) : Object3DBase(manager) {}

ImpactSensors3DObject::~ImpactSensors3DObject()
{
    clearMarkers();
}

boost::shared_ptr<ImpactSensors3DObject> ImpactSensors3DObject::create(Object3DManager* manager)
{
    return boost::make_shared<ImpactSensors3DObject>(manager);
}

bool ImpactSensors3DObject::isTriggered(const ImpactSensorReading& sensor, float value, const DisplayOptions& options)
{
    // A digital sensor triggers at zero, within a tiny tolerance; a reading of 1 hides its marker.
    if (sensor.digital)
        return value >= -epsilon && value <= epsilon;
    // Strictly below the limit: a distance equal to it does not trigger. Other analogue sensors
    // never do.
    if (sensor.kind == sonar)
        return value < options.sonarTriggerDistance;
    return false;
}

// An id not yet in the table is no change, because setSensors adds it on the way. The second loop
// finds the opposite case, a marker whose sensor has left the list.
bool ImpactSensors3DObject::setIsUnchanged(const std::vector<ImpactSensorReading>& sensors) const
{
    for (const ImpactSensorReading& sensor : sensors) {
        const auto found = markers_.find(sensor.id);
        if (found != markers_.end() && found->second.kind != sensor.kind)
            return false;
    }
    for (const auto& entry : markers_) {
        bool listed = false;
        for (const ImpactSensorReading& sensor : sensors)
            listed = listed || sensor.id == entry.first;
        if (!listed)
            return false;
    }
    return true;
}

void ImpactSensors3DObject::clearMarkers()
{
    // remove() gives up the parent's reference and drop() the table's own, so the object stays
    // valid between the two calls.
    for (auto& entry : markers_) {
        entry.second.marker->remove();
        entry.second.marker->drop();
        entry.second.label->remove();
        entry.second.label->drop();
    }
    markers_.clear();
}

irr::scene::ISceneNode* ImpactSensors3DObject::makeMarker(const DisplayOptions& options, int kind,
                                                          const irr::core::vector3df& position,
                                                          const irr::core::vector3df& rotation)
{
    irr::scene::ISceneManager* scene = manager()->sceneManager();
    if (kind == 0 || kind == 1 || kind == 5) {
        // Solid material: the vertex alpha has no effect, the box is black.
        return addColouredBox(scene, scene->getRootSceneNode(), 0x80000000, position, rotation, {0.2f, 0.15f, 0.2f});
    }
    if (kind != sonar)
        return nullptr;
    // The field of view is fixed when the fan is made; later calls only move, turn and scale it.
    irr::scene::SMeshBuffer* buffer = makeSonarFan(options.sonarFieldOfView);
    auto* mesh = new irr::scene::SMesh;
    mesh->addMeshBuffer(buffer);
    mesh->recalculateBoundingBox();
    irr::scene::ISceneNode* fan = scene->addMeshSceneNode(mesh, scene->getRootSceneNode(), -1, position, rotation);
    // The mesh holds its own reference to the buffer, and the node one to the mesh, so both
    // creation references can go.
    buffer->drop();
    mesh->drop();
    return fan;
}

irr::gui::IGUIStaticText* ImpactSensors3DObject::makeLabel(int kind, int32_t id)
{
    wchar_t text[labelLength] = {};
    ::vemo::kairon::pilot_deck::formatBounded(text, labelLength, labelFormat(kind), id);
    irr::gui::IGUIStaticText* label =
        manager()->sceneManager()->getGUIEnvironment()->addStaticText(text, {0, 0, 80, 16}, true, true, nullptr, -1,
                                                                       true);
    label->setBackgroundColor(irr::video::SColor(0x99FF0000));
    // The GUI tree holds the only reference so far; the table needs its own, which clearMarkers
    // drops.
    label->grab();
    return label;
}

void ImpactSensors3DObject::setSensors(const core::Pose& robot, const std::vector<ImpactSensorReading>& sensors,
                                       const DisplayOptions& options, int kind, bool layerVisible)
{
    // Has to come before the loop, which would otherwise reuse a marker built for another kind.
    if (!setIsUnchanged(sensors))
        clearMarkers();
    const auto theta = static_cast<float>(robot.yaw);
    for (const ImpactSensorReading& sensor : sensors) {
        if (sensor.kind != kind)
            continue;
        const auto lx = static_cast<float>(sensor.mount.x);
        const auto ly = static_cast<float>(sensor.mount.y);
        // Turns the mount by the robot's yaw and adds the robot's position, with map y on the
        // engine's Z axis and height on Y. A mount at (1, 0) on a robot at (2, 3) with a yaw of 90
        // degrees lands at X 2, Z 4.
        const irr::core::vector3df position(lx * std::cos(theta) - ly * std::sin(theta) + static_cast<float>(robot.x),
                                            static_cast<float>(sensor.mount.z + robot.z),
                                            lx * std::sin(theta) + ly * std::cos(theta) + static_cast<float>(robot.y));
        // The engine takes degrees. Yaw is negated because map y lies on Z, where a positive
        // engine turn about Y runs the other way.
        const irr::core::vector3df rotation(static_cast<float>(sensor.mount.roll + robot.roll) * impactDegreesPerRadian,
                                            -static_cast<float>(sensor.mount.yaw + robot.yaw) * impactDegreesPerRadian,
                                            -static_cast<float>(sensor.mount.pitch + robot.pitch) * impactDegreesPerRadian);
        auto found = markers_.find(sensor.id);
        if (found != markers_.end()) {
            found->second.marker->setPosition(position);
            found->second.marker->setRotation(rotation);
        } else {
            irr::scene::ISceneNode* marker = makeMarker(options, kind, position, rotation);
            if (!marker)
                continue;
            marker->grab();
            found = markers_.emplace(sensor.id, Marker{marker, makeLabel(kind, sensor.id), kind}).first;
        }
        const Marker& entry = found->second;
        // The order matters: the value is read only once it is known to be present, and a sensor
        // without one stays hidden.
        const bool shown = layerVisible && sensor.value && isTriggered(sensor, *sensor.value, options);
        if (shown && kind == sonar) {
            // The reading less the mount's horizontal distance from the robot's centre: 1.5 with a
            // mount at (0.3, 0.4) gives 1.0. The floor of 0.01 keeps the scale positive when the
            // reading is shorter than that distance.
            const float r = std::max(*sensor.value - std::sqrt(lx * lx + ly * ly), 0.01f);
            entry.marker->setScale({r, 1, r});
        }
        if (shown) {
            // setPosition changes only the relative transform; without this update the label would
            // be placed from the marker's previous position.
            entry.marker->updateAbsolutePosition();
            const irr::core::position2di at =
                manager()->sceneManager()->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
                    entry.marker->getAbsolutePosition());
            const irr::core::recti box = entry.label->getRelativePosition();
            // Only the corner moves; the label keeps its width and height.
            entry.label->setRelativePosition({at.X, at.Y, at.X + box.getWidth(), at.Y + box.getHeight()});
        }
        entry.marker->setVisible(shown);
        entry.label->setVisible(shown);
    }
}

} // namespace vemo::robot_platforms::kairon::gui::obj
