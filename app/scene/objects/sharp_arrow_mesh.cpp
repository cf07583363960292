/*
 * Builds the dart mesh, puts it in a detached scene node and recolours its body. The body buffer
 * is finished first and then copied into the wireframe buffer, so both share the same geometry.
 * Ownership passes along by reference counts: buffers to the mesh, mesh to the node, node to the
 * caller.
 */
#include "scene/objects/sharp_arrow_mesh.h"

#include "scene/objects/detached_node.h"
#include "scene/objects/mesh_colors.h"
#include "scene/objects/object3d_manager.h"

#include <irrlicht/CMeshBuffer.h>

namespace vemo::robot_platforms::kairon::gui::obj {

irr::scene::SMesh* createSharpArrowMesh(const SharpArrowShape& s, bool lit)
{
    using irr::core::vector3df;
    const vector3df tip(s.tipX, 0, 0);
    const vector3df wing1(-s.wingX, 0, -s.wingZ);
    const vector3df wing2(-s.wingX, 0, s.wingZ);
    const vector3df notch(-s.notchX, 0, 0);
    const vector3df up(0, s.apexHeight, 0);
    const vector3df down(0, -s.apexHeight, 0);
    // The corner order sets the direction of the normals computed below, which point outwards;
    // swapping two corners of a face would turn its shading inside out.
    const vector3df faces[8][3] = {
        {up, tip, wing1},     {up, wing2, tip},     {down, wing1, tip},   {down, tip, wing2},
        {up, wing1, notch},   {up, notch, wing2},   {down, notch, wing1}, {down, wing2, notch},
    };
    auto* body = new irr::scene::SMeshBuffer;
    // Corners are not shared between faces: each face has its own normal, so 8 faces take 24
    // vertices and 24 indices.
    for (const auto& face : faces) {
        const vector3df normal = (face[1] - face[0]).crossProduct(face[2] - face[0]).normalize();
        for (const vector3df& corner : face) {
            body->Indices.push_back(static_cast<irr::u16>(body->Vertices.size()));
            body->Vertices.push_back(irr::video::S3DVertex(corner, normal, irr::video::SColor(s.color),
                                                           irr::core::vector2df(0, 0)));
        }
    }
    body->recalculateBoundingBox();
    body->Material.Lighting = lit;

    auto* wire = new irr::scene::SMeshBuffer;
    wire->Vertices = body->Vertices;
    wire->Indices = body->Indices;
    // Copied by value, so the changes below to lighting and wireframe leave the body's material
    // alone.
    wire->Material = body->Material;
    wire->BoundingBox = body->BoundingBox;
    setStandardVertexColors(wire, irr::video::SColor(0x00CCCCCC));
    wire->Material.Lighting = false;
    wire->Material.Wireframe = true;

    auto* mesh = new irr::scene::SMesh;
    mesh->addMeshBuffer(body);
    mesh->addMeshBuffer(wire);
    // A fixed cube, not fitted to the shape; a tip at 1.0 just reaches its side.
    mesh->BoundingBox = irr::core::aabbox3df(-1, -1, -1, 1, 1, 1);
    // The mesh took its own references when the buffers were added; dropping the creation
    // references leaves it as their sole owner.
    body->drop();
    wire->drop();
    return mesh;
}

irr::scene::IMeshSceneNode* createSharpArrowNode(Object3DManager* manager, const SharpArrowShape& shape, bool lit)
{
    irr::scene::SMesh* mesh = createSharpArrowMesh(shape, lit);
    irr::scene::IMeshSceneNode* node = manager->sceneManager()->addMeshSceneNode(mesh, nullptr, -1);
    // The node holds its own reference to the mesh, so the mesh now lives as long as the node
    // needs it.
    mesh->drop();
    return detachedNode(node);
}

void setSharpArrowBodyColor(irr::scene::ISceneNode* node, uint32_t argb)
{
    // The cast requires a mesh node such as createSharpArrowNode returns. Index 0 limits the
    // change to the body, so the wireframe stays grey.
    setStandardVertexColors(static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh(), 0, irr::video::SColor(argb));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
