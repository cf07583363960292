/*
 * Draws a static mesh in the engine's solid and transparent passes, choosing the pass for each
 * mesh buffer by its material. Materials come either from the node's own copies, made by setMesh,
 * or straight from the mesh when ReadOnlyMaterials is set. In each frame OnRegisterSceneNode
 * resets the pass counter and registers the passes needed, then render runs once per registered
 * pass. The node holds a reference to its mesh, and its attributes can be written out and read
 * back.
 */
#include "scene/objects/nrvn_mesh_scene_node.h"

#include <irrlicht/IAttributes.h>
#include <irrlicht/IFileSystem.h>
#include <irrlicht/IMaterialRenderer.h>
#include <irrlicht/IMeshCache.h>
#include <irrlicht/ISceneManager.h>
#include <irrlicht/IVideoDriver.h>
#include <irrlicht/SceneParameters.h>

namespace irr::scene {

NrvnMeshSceneNode::NrvnMeshSceneNode(IMesh* mesh, ISceneNode* parent, ISceneManager* mgr, s32 id,
                                     const core::vector3df& position, const core::vector3df& rotation,
                                     const core::vector3df& scale)
    : IMeshSceneNode(parent, mgr, id, position, rotation, scale)
{
    setMesh(mesh);
}

NrvnMeshSceneNode::~NrvnMeshSceneNode()
{
    if (Mesh)
        Mesh->drop();
}

// Transparency is a property of the renderer behind the material type; a type without a renderer
// counts as solid.
bool NrvnMeshSceneNode::isTransparent(const video::SMaterial& material) const
{
    video::IMaterialRenderer* renderer = SceneManager->getVideoDriver()->getMaterialRenderer(material.MaterialType);
    return renderer && renderer->isTransparent();
}

void NrvnMeshSceneNode::OnRegisterSceneNode()
{
    // Returning here also leaves out the children, which the base call at the end would register.
    if (!IsVisible)
        return;
    PassCount = 0;
    int solid = 0;
    int transparent = 0;
    // The count must come from the same source as the materials read in the loop, or the index
    // could run past the node's copies.
    const u32 count = ReadOnlyMaterials && Mesh ? Mesh->getMeshBufferCount() : Materials.size();
    // Stops once both kinds are found, since only their presence matters, not their number.
    for (u32 i = 0; i < count && !(solid && transparent); ++i) {
        const video::SMaterial* material = nullptr;
        if (!(ReadOnlyMaterials && Mesh))
            material = &Materials[i];
        else if (IMeshBuffer* buffer = Mesh->getMeshBuffer(i))
            material = &buffer->getMaterial();
        if (material && isTransparent(*material))
            ++transparent;
        else
            ++solid;
    }
    // Forced values 0, solid and transparent still let the materials decide; any other value
    // registers the node for that pass alone.
    if (forcedRenderPass == 0 || forcedRenderPass == ESNRP_SOLID || forcedRenderPass == ESNRP_TRANSPARENT) {
        if (solid)
            SceneManager->registerNodeForRendering(this, ESNRP_SOLID);
        if (transparent)
            SceneManager->registerNodeForRendering(this, ESNRP_TRANSPARENT);
    } else {
        SceneManager->registerNodeForRendering(this, static_cast<E_SCENE_NODE_RENDER_PASS>(forcedRenderPass));
    }
    ISceneNode::OnRegisterSceneNode();
}

void NrvnMeshSceneNode::render()
{
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    if (!Mesh || !driver)
        return;
    const E_SCENE_NODE_RENDER_PASS pass = SceneManager->getSceneNodeRenderPass();
    const bool transparentPass = pass == ESNRP_TRANSPARENT || pass == ESNRP_TRANSPARENT_EFFECT;
    // A mesh with both kinds of material is rendered twice per frame; the counter limits debug
    // drawing to the first time.
    ++PassCount;
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    Box = Mesh->getBoundingBox();

    bool drawMeshes = true;
    if (DebugDataVisible && PassCount == 1 && (DebugDataVisible & EDS_HALF_TRANSPARENCY)) {
        for (u32 i = 0; i < Mesh->getMeshBufferCount(); ++i) {
            // A copy, so that the debug material type does not stick to the node's own material.
            video::SMaterial material = Materials[i];
            material.MaterialType = video::EMT_TRANSPARENT_ADD_COLOR;
            driver->setMaterial(material);
            driver->drawMeshBuffer(Mesh->getMeshBuffer(i));
        }
        drawMeshes = false;
    }
    for (u32 i = 0; drawMeshes && i < Mesh->getMeshBufferCount(); ++i) {
        IMeshBuffer* buffer = Mesh->getMeshBuffer(i);
        if (!buffer)
            continue;
        const video::SMaterial& material = ReadOnlyMaterials ? buffer->getMaterial() : Materials[i];
        // Each buffer is drawn only in the pass that fits its material: an opaque buffer is
        // skipped in the transparent pass and the reverse.
        if (isTransparent(material) != transparentPass)
            continue;
        driver->setMaterial(material);
        driver->drawMeshBuffer(buffer);
    }
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    if (DebugDataVisible && PassCount == 1)
        drawDebugData();
}

// Draws each debug aid whose flag bit is set, so several can show together. It relies on render
// having checked the mesh and set the world transformation.
void NrvnMeshSceneNode::drawDebugData()
{
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    video::SMaterial plain;
    plain.Lighting = false;
    plain.AntiAliasing = 0;
    driver->setMaterial(plain);
    if (DebugDataVisible & EDS_BBOX)
        driver->draw3DBox(Box, video::SColor(255, 255, 255, 255));
    if (DebugDataVisible & EDS_BBOX_BUFFERS) {
        for (u32 i = 0; i < Mesh->getMeshBufferCount(); ++i)
            driver->draw3DBox(Mesh->getMeshBuffer(i)->getBoundingBox(), video::SColor(0xffbe8080));
    }
    if (DebugDataVisible & EDS_NORMALS) {
        const f32 length = SceneManager->getParameters()->getAttributeAsFloat(DEBUG_NORMAL_LENGTH);
        const video::SColor colour = SceneManager->getParameters()->getAttributeAsColor(DEBUG_NORMAL_COLOR);
        for (u32 i = 0; i < Mesh->getMeshBufferCount(); ++i)
            driver->drawMeshBufferNormals(Mesh->getMeshBuffer(i), length, colour);
    }
    if (DebugDataVisible & EDS_MESH_WIRE_OVERLAY) {
        plain.Wireframe = true;
        // The driver has to be given the material again, because changing the local one does not
        // affect what was set before.
        driver->setMaterial(plain);
        for (u32 i = 0; i < Mesh->getMeshBufferCount(); ++i)
            driver->drawMeshBuffer(Mesh->getMeshBuffer(i));
    }
}

const core::aabbox3d<f32>& NrvnMeshSceneNode::getBoundingBox() const
{
    // Asks the mesh directly, so the box is right even before the first render; Box is only the
    // fallback without a mesh.
    return Mesh ? Mesh->getBoundingBox() : Box;
}

bool NrvnMeshSceneNode::removeChild(ISceneNode* child)
{
    return ISceneNode::removeChild(child);
}

video::SMaterial& NrvnMeshSceneNode::getMaterial(u32 i)
{
    if (Mesh && ReadOnlyMaterials && i < Mesh->getMeshBufferCount()) {
        // Returns a copy, so a caller's changes never reach the mesh, which other nodes may share.
        // The slot is reused: the next such call overwrites what an earlier reference shows.
        ReadOnlyMaterial = Mesh->getMeshBuffer(i)->getMaterial();
        return ReadOnlyMaterial;
    }
    if (i >= Materials.size())
        return ISceneNode::getMaterial(i);
    return Materials[i];
}

u32 NrvnMeshSceneNode::getMaterialCount() const
{
    // Follows the same choice of source as getMaterial, so that each index below the count is
    // valid there.
    if (Mesh && ReadOnlyMaterials)
        return Mesh->getMeshBufferCount();
    return Materials.size();
}

ISceneNode* NrvnMeshSceneNode::clone(ISceneNode* newParent, ISceneManager* newManager)
{
    if (!newParent)
        newParent = Parent;
    if (!newManager)
        newManager = SceneManager;
    // The copy shares the mesh and takes its own reference in the constructor, which also fills
    // its materials from the mesh; the assignment below replaces these with this node's current
    // ones.
    auto* copy = new NrvnMeshSceneNode(Mesh, newParent, newManager, ID, RelativeTranslation, RelativeRotation,
                                       RelativeScale);
    copy->cloneMembers(this, newManager);
    copy->ReadOnlyMaterials = ReadOnlyMaterials;
    copy->Materials = Materials;
    // newParent already falls back to this node's parent, so the creation reference is dropped
    // whenever some parent holds the copy.
    if (newParent)
        copy->drop();
    return copy;
}

void NrvnMeshSceneNode::setMesh(IMesh* mesh)
{
    // Null is ignored and the present mesh stays, so a node cannot be emptied this way.
    if (!mesh)
        return;
    // Grabbed before the old mesh is dropped: if both are the same object, dropping first could
    // destroy it.
    mesh->grab();
    if (Mesh)
        Mesh->drop();
    Mesh = mesh;
    copyMaterials();
}

// Discards changes made to the node's materials and copies those of the mesh anew.
void NrvnMeshSceneNode::copyMaterials()
{
    Materials.clear();
    video::SMaterial material;
    for (u32 i = 0; Mesh && i < Mesh->getMeshBufferCount(); ++i) {
        if (IMeshBuffer* buffer = Mesh->getMeshBuffer(i))
            material = buffer->getMaterial();
        // Pushed even for a missing buffer, repeating the previous material, so that Materials[i]
        // always belongs to buffer i.
        Materials.push_back(material);
    }
}

IShadowVolumeSceneNode* NrvnMeshSceneNode::addShadowVolumeSceneNode(const IMesh*, s32, bool, f32)
{
    // This node makes no shadow volumes, so callers must expect null.
    return nullptr;
}

void NrvnMeshSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IMeshSceneNode::serializeAttributes(out, options);
    // The mesh itself is not written, only the name the mesh cache knows it by, from which
    // deserializeAttributes loads it again.
    const io::path meshPath = SceneManager->getMeshCache()->getMeshName(Mesh).getPath();
    // A relative path needs both the flag and a file name to be relative to; otherwise the path is
    // written as it stands.
    if (options && (options->Flags & io::EARWF_USE_RELATIVE_PATHS) && options->Filename) {
        io::IFileSystem* files = SceneManager->getFileSystem();
        out->addString("Mesh", files->getRelativeFilename(files->getAbsolutePath(meshPath), options->Filename).c_str());
    } else {
        out->addString("Mesh", meshPath.c_str());
    }
    out->addBool("ReadOnlyMaterials", ReadOnlyMaterials);
}

namespace {

E_HARDWARE_MAPPING mappingHint(const core::stringc& text)
{
    if (text.equals_ignore_case("static"))
        return EHM_STATIC;
    if (text.equals_ignore_case("dynamic"))
        return EHM_DYNAMIC;
    if (text.equals_ignore_case("stream"))
        return EHM_STREAM;
    // Unknown text falls back to no hardware mapping.
    return EHM_NEVER;
}

E_BUFFER_TYPE bufferType(const core::stringc& text)
{
    if (text.equals_ignore_case("vertex"))
        return EBT_VERTEX;
    if (text.equals_ignore_case("index"))
        return EBT_INDEX;
    if (text.equals_ignore_case("vertexindex"))
        return EBT_VERTEX_AND_INDEX;
    return EBT_NONE;
}

} // namespace

void NrvnMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    const io::path oldMesh = SceneManager->getMeshCache()->getMeshName(Mesh);
    const io::path newMesh = in->getAttributeAsString("Mesh");
    ReadOnlyMaterials = in->getAttributeAsBool("ReadOnlyMaterials");
    // The mesh is loaded only if a name is given and differs from the current one, so the node's
    // materials survive when the mesh stays the same.
    if (newMesh != "" && oldMesh != newMesh) {
        IAnimatedMesh* animated = SceneManager->getMesh(newMesh);
        // Only frame 0 of the loaded mesh is used; if loading fails, the current mesh remains.
        if (IMesh* mesh = animated ? animated->getMesh(0) : nullptr)
            setMesh(mesh);
    }
    // Comes after the possible mesh change so that the hint goes to the new mesh, and needs both
    // attributes to be present.
    if (in->existsAttribute("HardwareMappingHint") && in->existsAttribute("HardwareMappingBufferType") && Mesh) {
        Mesh->setHardwareMappingHint(mappingHint(in->getAttributeAsString("HardwareMappingHint")),
                                     bufferType(in->getAttributeAsString("HardwareMappingBufferType")));
    }
    IMeshSceneNode::deserializeAttributes(in, options);
}

} // namespace irr::scene
