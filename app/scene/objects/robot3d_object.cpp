/*
 * Assembles the robot glyph from child objects under one uniformly scaled container. The arrow and
 * disc live as long as the glyph, while footprint and zone rectangles are dropped and rebuilt on
 * each call that sets them. Their metres are divided by the stored size, which the container's
 * scale multiplies back in, so the size has to be set before them.
 */
#include "scene/objects/robot3d_object.h"

#include "host_api/layers/robot_diameter.h"
#include "scene/objects/pie_mesh_object.h"
#include "scene/objects/rect_area3d_object.h"
#include "scene/objects/sharp_arrow3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

Robot3DObject::Robot3DObject(Object3DManager* manager)
    : Object3DContainer(manager),
      arrow_(SharpArrow3DObject::create(manager, SharpArrowShape{0x00FF0000, 0.15f, 0.5f, 0.2f, 0.1f, 0.3f})),
      disc_(PieMeshObject::create(manager, PieMeshOptions{true, 0.5f, defaultDiscColor, 128, 0, 6.2831855f}))
{
    // In local units, so the lift scales too: at size 0.36 the arrow sits 0.054 m up.
    arrow_->setPosition(core::Location{0, 0, 0.15});
    addChild(arrow_);
    addChild(disc_);
}

Robot3DObject::~Robot3DObject() = default;

boost::shared_ptr<Robot3DObject> Robot3DObject::create(Object3DManager* manager)
{
    return boost::shared_ptr<Robot3DObject>(new Robot3DObject(manager));
}

void Robot3DObject::setSize(float size)
{
    // Rectangles already built keep their local extents and stretch with the new scale; set the
    // footprint and zones again afterwards to get their metres back.
    size_ = vemo::kairon::pilot_deck::drawnRobotDiameter(size);
    setUniformScale(size_);
}

void Robot3DObject::setFootprint(const RobotFootprint& footprint)
{
    footprint_ = footprint;
    removeArea(footprintArea_);
    if (footprint.show)
        footprintArea_ = addArea(footprint.length, footprint.width, 0x660000FF, 0xFF4958A9, false);
}

void Robot3DObject::setZones(const RobotZones& zones)
{
    zones_ = zones;
    removeArea(zone1_);
    removeArea(zone2_);
    if (!zones.show)
        return;
    int used = 0;
    for (const auto& [length, width] : zones.sizes) {
        // A skipped pair takes no slot: for (0, 0), (1, 0.6) the second pair becomes zone1_. A
        // pair with just one tiny extent still counts.
        if (length < 1e-6f && width < 1e-6f)
            continue;
        (used ? zone2_ : zone1_) = addArea(length, width, 0x11FFA07A, 0x22FFA07A, true);
        if (++used == 2)
            break;
    }
}

void Robot3DObject::setDiscColor(uint32_t argb)
{
    discColor_ = argb;
    disc_->setColor(argb);
}

void Robot3DObject::setArrowColor(uint32_t argb)
{
    arrow_->setColor(argb);
}

void Robot3DObject::removeArea(boost::shared_ptr<RectArea3DObject>& area)
{
    // The child is removed while the pointer still names it; the reset then makes the getters
    // report an empty area.
    if (area)
        removeChild(area);
    area.reset();
}

// Extents in metres, built in units of the stored size.
boost::shared_ptr<RectArea3DObject> Robot3DObject::addArea(float length, float width, uint32_t fill,
                                                           uint32_t border, bool forward)
{
    // At size 0.36 a length of 0.9 gives a local half size of 0.45 / 0.36 = 1.25, which the scale
    // turns back into 0.45 m.
    const auto area = RectArea3DObject::create(
        manager(), RectAreaStyle{length * 0.5f / size_, width * 0.5f / size_, fill, 0.02f, 0.01f, border}, forward);
    addChild(area);
    return area;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
