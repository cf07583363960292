#include "support/app/stand_in_objects.h"

#include "scene/objects/object3d_manager.h"

#include <boost/make_shared.hpp>

#include <irrlicht/irrlicht.h>

#include <cmath>
#include <string>

namespace pilotdeck::test {

BoxObject3D::BoxObject3D(Object3DManager* manager, float size, uint32_t argb) : Object3DBase(manager)
{
    irr::scene::ISceneManager* scene = manager->sceneManager();
    irr::scene::IMeshSceneNode* node = scene->addCubeSceneNode(size, nullptr, -1);
    node->grab();
    node->remove();
    scene->getMeshManipulator()->setVertexColors(node->getMesh(), irr::video::SColor(argb));
    node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    setSceneNode(node);
}

boost::shared_ptr<Object3DBase> BoxObject3D::make(Object3DManager* manager, float size, uint32_t argb)
{
    return boost::shared_ptr<Object3DBase>(new BoxObject3D(manager, size, argb));
}

} // namespace pilotdeck::test

namespace pilotdeck::test {
namespace {

// The map's grey: free light, occupied dark, unknown in between.
irr::u32 cellColor(int8_t v)
{
    const float p = 1.0f / (1.0f + std::exp(-v / 16.0f));
    const auto g = static_cast<irr::u32>(255 * p);
    return 0xFF000000u | g << 16 | g << 8 | g;
}

// A node that owns a plain mesh, kept out of the scene until a container adopts it.
irr::scene::IMeshSceneNode* detachedMeshNode(irr::scene::ISceneManager* scene, irr::scene::IMesh* mesh)
{
    irr::scene::IMeshSceneNode* node = scene->addMeshSceneNode(mesh);
    mesh->drop();
    node->grab();
    node->remove();
    node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    return node;
}

class TileObject3D : public Object3DBase {
public:
    TileObject3D(Object3DManager* manager, irr::video::ITexture* texture, float size) : Object3DBase(manager)
    {
        irr::scene::ISceneManager* scene = manager->sceneManager();
        irr::video::SMaterial material;
        material.setTexture(0, texture);
        // No seams: the edge texels must not blend with the opposite edge.
        material.TextureLayer[0].TextureWrapU = irr::video::ETC_CLAMP_TO_EDGE;
        material.TextureLayer[0].TextureWrapV = irr::video::ETC_CLAMP_TO_EDGE;
        irr::scene::IMesh* mesh =
            scene->getGeometryCreator()->createPlaneMesh({size, size}, {1, 1}, &material, {1, 1});
        setSceneNode(detachedMeshNode(scene, mesh));
    }
};

} // namespace

GroundTilesObject3D::GroundTilesObject3D(Object3DManager* manager, const std::vector<int8_t>& cells, int columns,
                                         int rows, float resolution, float x, float y, int tileCells)
    : Object3DContainer(manager)
{
    irr::video::IVideoDriver* driver = manager->sceneManager()->getVideoDriver();
    const float size = tileCells * resolution;
    int index = 0;
    for (int ty = 0; ty < rows; ty += tileCells) {
        for (int tx = 0; tx < columns; tx += tileCells, ++index) {
            std::vector<irr::u32> pixels(static_cast<size_t>(tileCells) * tileCells);
            // Texture row 0 is the tile's far edge (highest y), as the plane maps it.
            for (int r = 0; r < tileCells; ++r) {
                const int8_t* row = &cells[static_cast<size_t>(ty + tileCells - 1 - r) * columns + tx];
                for (int c = 0; c < tileCells; ++c)
                    pixels[static_cast<size_t>(r) * tileCells + c] = cellColor(row[c]);
            }
            irr::video::IImage* image = driver->createImageFromData(
                irr::video::ECF_A8R8G8B8, irr::core::dimension2du(tileCells, tileCells), pixels.data(), false, false);
            irr::video::ITexture* texture = driver->addTexture(("ground." + std::to_string(index)).c_str(), image);
            image->drop();
            auto tile = boost::make_shared<TileObject3D>(manager, texture, size);
            tile->setPosition({x + (tx + tileCells / 2.0) * resolution, y + (ty + tileCells / 2.0) * resolution, 0});
            addChild(tile);
        }
    }
}

LaserFanObject3D::LaserFanObject3D(Object3DManager* manager, const std::vector<float>& ranges, uint32_t argb)
    : Object3DBase(manager)
{
    auto* buffer = new irr::scene::SMeshBuffer();
    const irr::video::SColor color(argb);
    buffer->Vertices.push_back(irr::video::S3DVertex(0, 0, 0, 0, 1, 0, color, 0, 0));
    const auto count = static_cast<irr::u32>(ranges.size());
    for (irr::u32 i = 0; i < count; ++i) {
        const float angle = 2 * irr::core::PI * static_cast<float>(i) / static_cast<float>(count);
        // Robot frame (x, y) → engine (X, Z).
        buffer->Vertices.push_back(irr::video::S3DVertex(ranges[i] * std::cos(angle), 0, ranges[i] * std::sin(angle),
                                                         0, 1, 0, color, 0, 0));
    }
    for (irr::u32 i = 1; i <= count; ++i) {
        buffer->Indices.push_back(0);
        buffer->Indices.push_back(static_cast<irr::u16>(i));
        buffer->Indices.push_back(static_cast<irr::u16>(i % count + 1));
    }
    buffer->recalculateBoundingBox();
    buffer->Material.MaterialType = irr::video::EMT_TRANSPARENT_VERTEX_ALPHA;
    buffer->Material.BackfaceCulling = false;
    auto* mesh = new irr::scene::SMesh();
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    mesh->recalculateBoundingBox();
    setSceneNode(detachedMeshNode(manager->sceneManager(), mesh));
}

} // namespace pilotdeck::test
