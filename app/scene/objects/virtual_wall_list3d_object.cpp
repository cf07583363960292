/*
 * Rebuilds all walls in two passes, since a wall's shape depends on its neighbours. setWalls first
 * creates and numbers the walls, then links them all, and only then builds each into the one
 * batch, which it commits at the end. Neighbours are stored as ids and turned back into walls
 * through findWall, so where ids repeat the first child is used.
 */
#include "scene/objects/virtual_wall_list3d_object.h"

#include "scene/objects/object3d_manager.h"
#include "scene/objects/virtual_wall3d_object.h"

#include <boost/make_shared.hpp>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

const WallEnds* endsOf(const VirtualWall3DObject* wall)
{
    return wall ? &wall->ends() : nullptr;
}

} // namespace

VirtualWallList3DObject::VirtualWallList3DObject(Object3DManager* manager)
    : Object3DContainer(manager), batch_(manager->sceneManager(), sceneNode())
{
}

VirtualWallList3DObject::~VirtualWallList3DObject() = default;

boost::shared_ptr<VirtualWallList3DObject> VirtualWallList3DObject::create(Object3DManager* manager)
{
    return boost::make_shared<VirtualWallList3DObject>(manager);
}

void VirtualWallList3DObject::setSize(float thickness, float height)
{
    thickness_ = thickness;
    height_ = height;
}

VirtualWall3DObject* VirtualWallList3DObject::findWall(int32_t id) const
{
    for (const Child& child : children()) {
        auto* wall = dynamic_cast<VirtualWall3DObject*>(child.get());
        if (wall && wall->id() == id)
            return wall;
    }
    return nullptr;
}

void VirtualWallList3DObject::setWalls(const std::vector<core::Line>& lines)
{
    removeAllChildren();
    batch_.attachTo(sceneNode());
    // With no lines the loops below do nothing and the batch is committed empty.
    batch_.clear();
    int32_t counter = firstGeneratedId;
    std::vector<VirtualWall3DObject*> walls;
    std::vector<WallEnds*> ends;
    for (const core::Line& line : lines) {
        const auto wall = boost::make_shared<VirtualWall3DObject>(manager(), line, colour_, thickness_, height_);
        addChild(wall);
        // Ids must be settled before linking, which records neighbours by id. Lines with ids 7, 0,
        // 0 become 7, 55555555 and 55555556.
        if (wall->id() == 0)
            wall->setId(counter++);
        walls.push_back(wall.get());
        // Points into the wall itself, so it stays valid as the vectors grow, but only while the
        // child list keeps the wall alive.
        ends.push_back(&wall->ends());
    }
    linkWalls(ends, thickness_);
    for (VirtualWall3DObject* wall : walls) {
        const WallEnds& e = wall->ends();
        wall->build(e.startNeighbours.empty() ? nullptr : endsOf(findWall(e.startNeighbours.front())),
                    e.endNeighbours.empty() ? nullptr : endsOf(findWall(e.endNeighbours.front())), batch_);
    }
    batch_.commit();
}

} // namespace vemo::robot_platforms::kairon::gui::obj
