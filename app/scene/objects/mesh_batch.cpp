/*
 * Copies transformed boxes and meshes into a single vertex and index buffer that one scene node
 * draws. A rebuild runs clear, then the add calls, then commit; both add calls end in append,
 * which does the copying. Without commit the bounding boxes, the dirty mark and the node's
 * visibility stay those of the previous content.
 */
#include "scene/objects/mesh_batch.h"

#include <irrlicht/IGeometryCreator.h>

#include <algorithm>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

// Grows by count, at least doubling the room, so that a rebuild of many
// small pieces copies each element about once.
template <class Buffer>
void grow(Buffer& buffer, irr::u32 count)
{
    // With 90 of 100 elements used, adding 24 needs 114, so the room becomes 200. Reallocating
    // changes only the capacity; set_used then sets the size.
    const irr::u32 needed = buffer.size() + count;
    if (needed > buffer.allocated_size())
        buffer.reallocate(std::max(needed, 2 * buffer.allocated_size()));
    buffer.set_used(needed);
}

} // namespace

irr::core::matrix4 placement(const irr::core::vector3df& position, const irr::core::vector3df& rotationDegrees,
                             const irr::core::vector3df& scale)
{
    irr::core::matrix4 place;
    place.setRotationDegrees(rotationDegrees);
    place.setTranslation(position);
    if (scale != irr::core::vector3df(1, 1, 1)) {
        irr::core::matrix4 scaling;
        scaling.setScale(scale);
        // Multiplying the scale on the right makes it act on a vertex first, before rotation and
        // translation.
        place *= scaling;
    }
    return place;
}

MeshBatch::MeshBatch(irr::scene::ISceneManager* scene, irr::scene::ISceneNode* parent)
    : box_(scene->getGeometryCreator()->createCubeMesh({1, 1, 1})),
      mesh_(new irr::scene::SMesh),
      buffer_(new irr::scene::CDynamicMeshBuffer(irr::video::EVT_STANDARD, irr::video::EIT_32BIT))
{
    buffer_->getMaterial().Lighting = false;
    buffer_->getMaterial().BackfaceCulling = false;
    buffer_->setHardwareMappingHint(irr::scene::EHM_STATIC);
    // The mesh takes its own reference to the buffer, so the one from new remains ours and the
    // destructor drops it.
    mesh_->addMeshBuffer(buffer_);
    node_ = scene->addMeshSceneNode(mesh_, parent);
    // Our own reference keeps the node alive when a parent removes its children, so attachTo can
    // hang it up again.
    node_->grab();
    node_->setVisible(false);
}

MeshBatch::~MeshBatch()
{
    node_->remove();
    node_->drop();
    buffer_->drop();
    mesh_->drop();
    box_->drop();
}

void MeshBatch::clear()
{
    buffer_->getVertexBuffer().set_used(0);
    buffer_->getIndexBuffer().set_used(0);
}

void MeshBatch::addBox(const irr::core::matrix4& place, irr::video::SColor colour)
{
    append(*box_->getMeshBuffer(0), place, &colour);
}

void MeshBatch::addMesh(const irr::scene::IMesh& mesh, const irr::core::matrix4& place)
{
    // append reads vertices as S3DVertex and indices as 16-bit, so buffers of other types must be
    // skipped here.
    for (irr::u32 i = 0; i < mesh.getMeshBufferCount(); ++i) {
        const irr::scene::IMeshBuffer& unit = *mesh.getMeshBuffer(i);
        if (unit.getVertexType() == irr::video::EVT_STANDARD && unit.getIndexType() == irr::video::EIT_16BIT)
            append(unit, place, nullptr);
    }
}

void MeshBatch::append(const irr::scene::IMeshBuffer& unit, const irr::core::matrix4& place,
                       const irr::video::SColor* colour)
{
    irr::scene::IVertexBuffer& vertices = buffer_->getVertexBuffer();
    irr::scene::IIndexBuffer& indices = buffer_->getIndexBuffer();
    const irr::u32 first = vertices.size();
    grow(vertices, unit.getVertexCount());
    // Taken after grow, because a reallocation moves the storage and would leave an earlier
    // pointer dangling.
    irr::video::S3DVertex* to = vertices.pointer() + first;
    const auto* from = static_cast<const irr::video::S3DVertex*>(unit.getVertices());
    for (irr::u32 i = 0; i < unit.getVertexCount(); ++i) {
        irr::video::S3DVertex& v = to[i] = from[i];
        place.transformVect(v.Pos);
        place.rotateVect(v.Normal);
        // A scale in the matrix changes the normal's length, so it is brought back to 1.
        v.Normal.normalize();
        if (colour)
            v.Color = *colour;
    }
    const irr::u32 firstIndex = indices.size();
    grow(indices, unit.getIndexCount());
    irr::u32* index = static_cast<irr::u32*>(indices.pointer()) + firstIndex;
    const irr::u16* unitIndex = unit.getIndices();
    // Unit indices count from 0, so they are shifted past the vertices already present: after 100
    // vertices, index 5 becomes 105.
    for (irr::u32 i = 0; i < unit.getIndexCount(); ++i)
        index[i] = first + unitIndex[i];
}

void MeshBatch::commit()
{
    // The buffer's box must come first, since the mesh builds its own from it.
    buffer_->recalculateBoundingBox();
    buffer_->setDirty();
    mesh_->recalculateBoundingBox();
    node_->setVisible(buffer_->getIndexCount() > 0);
}

void MeshBatch::attachTo(irr::scene::ISceneNode* parent)
{
    if (node_->getParent() != parent)
        parent->addChild(node_);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
