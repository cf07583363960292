/*
 * Shows one point as a disc or ring for its error radius with its id as a label above. The
 * constructor raises the radius to the minimum, lets uncertainty choose the shape and adds both
 * parts as children.
 */
#include "scene/objects/uwb_point3d_object.h"

#include "scene/objects/label_font.h"
#include "scene/objects/object3d_manager.h"
#include "scene/objects/pie_mesh_object.h"
#include "scene/objects/ring_mesh_object.h"
#include "scene/objects/text_by3d_pos_object.h"

#include <cwchar>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

constexpr uint32_t pointColour = 0xAA0000FF;
constexpr float smallestRadius = 0.05f;
constexpr float ringFromRadius = 0.5f;

boost::shared_ptr<Object3DBase> uncertainty(Object3DManager* manager, float r, const core::Location& centre)
{
    // A radius of 0.3 gives a unit disc scaled to 0.3; exactly 0.5 already gives a ring, which is
    // made at its real radius and needs no scaling.
    if (r < ringFromRadius) {
        const auto disc = PieMeshObject::create(manager, PieMeshOptions{true, 1.0f, pointColour, 32, 0, 6.2831855f});
        disc->setPosition(centre);
        disc->setScale({r, r, 1.0f});
        return disc;
    }
    const auto ring = RingMeshObject::create(manager, RingMeshOptions{true, r, 0.2f, pointColour, 64, 0, 6.2831855f});
    ring->setPosition(centre);
    return ring;
}

} // namespace

UwbPoint3DObject::UwbPoint3DObject(Object3DManager* manager, const UwbPoint& p) : Object3DContainer(manager)
{
    const float r = p.errorRadius < smallestRadius ? smallestRadius : p.errorRadius;
    addChild(uncertainty(manager, r, core::Location{p.x, p.y, 0.1}));
    // label.text is a bare pointer into this string, so the string must live until the label has
    // been created.
    const std::wstring text = labelText(p.id);
    TextBy3dPosOptions label;
    label.text = text.c_str();
    label.font = smallLabelFont(manager->sceneManager());
    label.colour = 0xFFFF0000;
    label.position = core::Location{p.x, p.y, 0.3};
    addChild(TextBy3dPosObject::create(manager, label));
}

UwbPoint3DObject::~UwbPoint3DObject() = default;

boost::shared_ptr<UwbPoint3DObject> UwbPoint3DObject::create(Object3DManager* manager, const UwbPoint& point)
{
    return boost::shared_ptr<UwbPoint3DObject>(new UwbPoint3DObject(manager, point));
}

std::wstring UwbPoint3DObject::labelText(uint32_t id)
{
    // Ample room: the largest id, 4294967295, has ten digits.
    wchar_t buffer[64] = {};
    std::swprintf(buffer, 64, L"%u", static_cast<unsigned>(id));
    return buffer;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
