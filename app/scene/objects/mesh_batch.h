// One object's boxes and small meshes gathered into one engine buffer, drawn by
// one plain mesh node: lines, walls and traces of any size cost one draw call.
// The buffer stays on the graphics card and is sent again only after a rebuild,
// so a frame that changes nothing uploads nothing. GUI thread.
#pragma once

#include <irrlicht/CDynamicMeshBuffer.h>
#include <irrlicht/IMeshSceneNode.h>
#include <irrlicht/ISceneManager.h>
#include <irrlicht/SColor.h>
#include <irrlicht/SMesh.h>
#include <irrlicht/matrix4.h>

namespace vemo::robot_platforms::kairon::gui::obj {

// Scale, then rotation, then translation, as an engine node places its mesh.
irr::core::matrix4 placement(const irr::core::vector3df& position, const irr::core::vector3df& rotationDegrees,
                             const irr::core::vector3df& scale = {1, 1, 1});

class MeshBatch {
public:
    // The node hangs under parent, unlit and drawn from both sides.
    MeshBatch(irr::scene::ISceneManager* scene, irr::scene::ISceneNode* parent);
    ~MeshBatch();
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;

    // Empties the buffer for a rebuild; what is drawn changes at commit.
    void clear();
    // The engine's box of edge 1 placed, every vertex in one colour.
    void addBox(const irr::core::matrix4& place, irr::video::SColor colour);
    // Every buffer of standard vertices and 16-bit indices placed, in its own
    // vertex colours.
    void addMesh(const irr::scene::IMesh& mesh, const irr::core::matrix4& place);
    // Shows the rebuilt buffer; the card gets it at the next frame.
    void commit();
    // For a parent that removes all its engine children on a rebuild.
    void attachTo(irr::scene::ISceneNode* parent);

    const irr::scene::IMeshBuffer& buffer() const { return *buffer_; }
    irr::scene::IMeshSceneNode* node() const { return node_; }

private:
    void append(const irr::scene::IMeshBuffer& unit, const irr::core::matrix4& place, const irr::video::SColor* colour);

    irr::scene::IMesh* box_;
    irr::scene::SMesh* mesh_;
    irr::scene::CDynamicMeshBuffer* buffer_;
    irr::scene::IMeshSceneNode* node_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
