/*
 * Turns one linked wall segment into boxes and post meshes written to a shared batch. build poses
 * the wall's node first and keeps its transform, then adds rails, hatching and caps, or a single
 * centred cap for an isolated short wall. Pieces are laid out in the wall's frame: x along the
 * segment, y up, origin at the middle of its length and height. Linking must come before build,
 * because kinds, sides and adjustments decide the cuts and fans.
 */
#include "scene/objects/virtual_wall3d_object.h"

#include "scene/objects/object3d_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

constexpr float pi = 3.14159265f;
constexpr float wallDegreesPerRadian = 180 / pi;

// Brings a difference of two headings into (-pi, pi]. One turn is enough because headings lie in
// [0, 2 pi): 0.5 - 6.0 = -5.5 becomes about 0.78.
float wrapped(float angle)
{
    if (angle <= -pi)
        return angle + 2 * pi;
    if (angle > pi)
        return angle - 2 * pi;
    return angle;
}

} // namespace

VirtualWall3DObject::VirtualWall3DObject(Object3DManager* manager, const core::Line& line, uint32_t colour,
                                         float thickness, float height)
    : Object3DBase(manager), ends_(line), colour_(colour), thickness_(thickness), height_(height)
{
    irr::scene::ISceneNode* node = manager->sceneManager()->addEmptySceneNode(nullptr, -1);
    // remove drops the scene graph's reference, so without this earlier grab the node would be
    // deleted.
    node->grab();
    node->remove();
    setSceneNode(node);
}

VirtualWall3DObject::~VirtualWall3DObject() = default;

// The matrices apply from right to left: the box is sized and placed, then moved with its group,
// then with the wall. It needs batch_, so it works only while build runs.
void VirtualWall3DObject::box(const irr::core::matrix4& group, const irr::core::vector3df& position,
                              float yawDegrees, const irr::core::vector3df& extents)
{
    batch_->addBox(wall_ * group * placement(position, {0, yawDegrees, 0}, extents), irr::video::SColor(colour_));
}

void VirtualWall3DObject::build(const WallEnds* startNeighbour, const WallEnds* endNeighbour, MeshBatch& batch)
{
    const core::Line& line = ends_.line;
    setPosition({(line.startX + line.endX) / 2.0, (line.startY + line.endY) / 2.0, height_ / 2.0});
    setRotation({ends_.heading, 0, 0});
    wall_ = sceneNode()->getRelativeTransformation();
    batch_ = &batch;
    if (ends_.isolatedShort) {
        startCap_ = buildCap(0, false, {1, 1, 1});
        endCap_ = {{ends_.length / 2 + ends_.endAdjust, 0, 0}, {1, 1, 1}, false};
    } else {
        buildRails(startNeighbour, endNeighbour);
        buildHatching();
        buildCaps();
    }
    batch_ = nullptr;
}

// P stands for the rail at +t and M for the one at -t; s and e are the cuts at their start and
// end. Where two starts or two ends meet at, say, 90 degrees, the two walls see diff with opposite
// signs, so only one of them builds the fan.
void VirtualWall3DObject::buildRails(const WallEnds* startNeighbour, const WallEnds* endNeighbour)
{
    const float t = thickness_;
    const float length = ends_.length;
    float sP = 0, eP = 0, sM = 0, eM = 0;
    if (ends_.startKind == 2 && startNeighbour) {
        const float diff = wrapped(ends_.heading - startNeighbour->heading);
        // The tangent grows steeply at sharp corners, so the cut is capped by both walls' lengths.
        // At a right angle x is pi / 4 and the cut equals t.
        const auto cut = [&](float x) { return std::min({t * std::tan(x), length, startNeighbour->length}); };
        const float cx = -length / 2 - ends_.startAdjust;
        if (ends_.startSide == 0) {
            if (diff < 0) {
                sP = cut((pi + diff) / 2);
            } else {
                buildFan({pi - diff, pi / 2, true, cx});
                sM = cut((pi - diff) / 2);
            }
        } else if (diff < 0) {
            buildFan({-diff, pi / 2, true, cx});
            sM = cut(-diff / 2);
        } else {
            buildFan({diff, -pi / 2, false, cx});
            sP = cut(diff / 2);
        }
    }
    if (ends_.endKind == 2 && endNeighbour) {
        const float diff = wrapped(ends_.heading - endNeighbour->heading);
        const auto cut = [&](float x) { return std::min({t * std::tan(x), length, endNeighbour->length}); };
        // An end meeting a start only cuts its rail; the fan comes from the wall whose start is at
        // the corner.
        if (ends_.endSide == 2) {
            (diff < 0 ? eP : eM) = cut(std::fabs(diff) / 2);
        } else if (diff < 0) {
            eM = cut((pi + diff) / 2);
        } else {
            buildFan({pi - diff, -pi / 2, true, length / 2 + ends_.endAdjust});
            eP = cut((pi - diff) / 2);
        }
    }
    const float full = length + ends_.startAdjust + ends_.endAdjust;
    const float shift = ends_.endAdjust - ends_.startAdjust;
    // Uneven cuts move the centre too: length 2, endAdjust 0.1 and sP 0.05 give a rail of 2.05
    // centred at 0.075, from -0.95 to 1.1.
    box(irr::core::IdentityMatrix, {(shift + sP - eP) / 2, 0, t}, 0, {std::max(full - sP - eP, 0.01f), height_, 0.4f * t});
    box(irr::core::IdentityMatrix, {(shift + sM - eM) / 2, 0, -t}, 0, {std::max(full - sM - eM, 0.01f), height_, 0.4f * t});
}

void VirtualWall3DObject::buildFan(const Fan& fan)
{
    // A thickness of 0.05 gives 16 steps and so 17 boxes, both ends included. Below 0.003125 it
    // gives 0, and the return avoids dividing by it.
    const int n = static_cast<int>(320 * thickness_);
    if (n == 0)
        return;
    const float step = fan.sweep / static_cast<float>(n);
    const float chord = std::max(2 * thickness_ * std::sin(step / 2), 0.01f);
    const float sign = fan.ascending ? 1.0f : -1.0f;
    for (int k = 0; k <= n; ++k) {
        const float theta = fan.startAngle + sign * static_cast<float>(k) * step;
        box(irr::core::IdentityMatrix, {fan.centreX + thickness_ * std::cos(theta), 0, thickness_ * std::sin(theta)},
            -sign * static_cast<float>(k) * step * wallDegreesPerRadian, {chord, height_, 0.4f * thickness_});
    }
}

void VirtualWall3DObject::buildHatching()
{
    // The first dash and the one of k = 1 lie on each other, as the dashes always have.
    const float s = 0.8f * thickness_;
    // Thickness 0.05 and length 0.21 give s = 0.04 and a count of 5, with dashes from x = -0.065
    // to 0.055.
    const int count = static_cast<int>(std::floor(ends_.length / s));
    if (count <= 0)
        return;
    const irr::core::vector3df extents(thickness_ / 10, height_ / 2, 2 * thickness_);
    box(irr::core::IdentityMatrix, {s - ends_.length / 2, 0, 0}, 30, extents);
    for (int k = 1; k < count; ++k)
        box(irr::core::IdentityMatrix, {static_cast<float>(k) * s - ends_.length / 2, 0, 0}, 30, extents);
}

void VirtualWall3DObject::buildRing(const irr::core::matrix4& cap, float radius, int count)
{
    if (count <= 0)
        return;
    const float step = 2 * pi / static_cast<float>(count);
    // The chord is taken 0.03 outside the ring's radius so that neighbouring boxes overlap. Radius
    // 0.05 with 32 boxes gives about 0.0157 instead of 0.0098.
    const float width = std::max(2 * (radius + 0.03f) * std::sin(step / 2), 0.01f);
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * step;
        box(cap, {radius * std::sin(angle), 0, radius * std::cos(angle)}, angle * wallDegreesPerRadian,
            {width, height_, 0.4f * radius});
    }
}

VirtualWall3DObject::Cap VirtualWall3DObject::buildCap(float x, bool shrunk, const irr::core::vector3df& shrink)
{
    const Cap cap{{x, 0, 0}, shrunk ? shrink : irr::core::vector3df(1, 1, 1), true};
    const irr::core::matrix4 place = placement(cap.position, {0, 0, 0}, cap.scale);
    const int n = static_cast<int>(640 * thickness_);
    buildRing(place, thickness_, n);
    // Shared through the engine's mesh cache: one post mesh per colour.
    const irr::video::SColor colour(colour_);
    // Equal total and cylinder heights leave no room for a cone, so the arrow mesh is a plain
    // post.
    irr::scene::IAnimatedMesh* post = manager()->sceneManager()->addArrowMesh(
        std::to_string(colour_).c_str(), colour, colour, static_cast<irr::u32>(std::max(n, 1)),
        static_cast<irr::u32>(std::max(n, 1)), height_, height_, 0.4f * thickness_, 0.4f * thickness_);
    // The post mesh rises from its base, while the wall's origin is at half height, hence the
    // shift down.
    batch_->addMesh(*post->getMesh(0), wall_ * place * placement({0, -height_ / 2, 0}, {0, 0, 0}));
    return cap;
}

void VirtualWall3DObject::buildCaps()
{
    const float half = ends_.length / 2;
    // A free end (kind 1) keeps its full size; a joined or touching one shrinks to 0.4, at the
    // wall's end in height as well.
    startCap_ = buildCap(-half - ends_.startAdjust, ends_.startKind == 0 || ends_.startKind == 2, {0.4f, 1, 0.4f});
    endCap_ = buildCap(half + ends_.endAdjust, ends_.endKind == 0 || ends_.endKind == 2, {0.4f, 0.4f, 0.4f});
}

} // namespace vemo::robot_platforms::kairon::gui::obj
