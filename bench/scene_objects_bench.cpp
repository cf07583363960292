// The map and live-data 3D objects against plain references doing the same
// work in the same run, on Mesa's software renderer under a private Xvfb:
// grid-map tiles against a lookup-table conversion, sparse tiles against a
// plain texel loop, the laser frame, the wall fences and the trace ribbon
// against one plain mesh of the same geometry. Frame times are printed beside
// the view's 30 ms frame budget.
#include "scene/objects/laser_frame3d_object.h"
#include "scene/objects/segment_heading.h"
#include "scene/objects/slam_map3d_object.h"
#include "scene/objects/sparse_gird_map3d_object.h"
#include "scene/objects/sparse_gird_map_tile3d_object.h"
#include "scene/objects/trace3d_object.h"
#include "scene/objects/virtual_wall_list3d_object.h"

#include "support/app/device_object_manager.h"
#include "support/app/engine_window.h"
#include "support/app/office_scene.h"
#include "support/map_lines.h"
#include "support/ratio_report.h"
#include "support/xvfb_server.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <irrlicht/irrlicht.h>

#include <GL/gl.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vemo::robot_platforms::kairon::gui::obj;
namespace core = vemo::core;
using pilotdeck::test::OfficeFloor;
using pilotdeck::test::OfficeScene;

// Times how fast the map and live-data objects can be rewritten and drawn, against hand-written
// loops doing comparable work. One Engine, made on first use, serves every benchmark that needs a
// device; engine() returns null after marking the run as skipped if there is none, so callers
// check it first. Map and tile updates end each pass with glFinish, while the laser, wall and
// trace runs draw whole frames through timedFrames. Nodes added to the shared scene are removed
// again, so that they do not slow later benchmarks.
constexpr double budgetMs = 30;

// One engine window with a camera above the origin, made after the QApplication.
struct Engine {
    Engine()
    {
        // Without a device the camera stays null and the object is still complete. engine() tests
        // the device before handing the object out, so scene(), driver() and frame() may rely on
        // it.
        if (!window.device())
            return;
        irr::scene::ISceneManager* scene = window.device()->getSceneManager();
        // Looking straight down would make the view direction parallel to the camera's default up
        // vector and leave its orientation undefined. The offset of 0.01 in z avoids that.
        camera = scene->addCameraSceneNode(nullptr, {0, 25, 0.01f}, {0, 0, 0});
        camera->setFarValue(20000);
    }
    irr::scene::ISceneManager* scene() const { return window.device()->getSceneManager(); }
    irr::video::IVideoDriver* driver() const { return window.device()->getVideoDriver(); }
    // The overlay runs after the scene and before endScene, so its 2D marks land on top in the
    // same frame. An empty function counts as false and is skipped.
    void frame(const std::function<void()>& overlay = {})
    {
        driver()->beginScene(true, true, irr::video::SColor(0xFF7F7F7F));
        scene()->drawAll();
        if (overlay)
            overlay();
        driver()->endScene();
    }

    // Has to come before manager, which is built from this window's device and is destroyed before
    // it.
    pilotdeck::test::EngineWindow window{1280, 720};
    pilotdeck::test::DeviceObjectManager manager{window.device()};
    irr::scene::ICameraSceneNode* camera = nullptr;
};

// An engine without a device is kept as well, so later benchmarks skip at once and do not try to
// open a window again.
std::unique_ptr<Engine> engineHolder;

Engine* engine(benchmark::State& state)
{
    if (!engineHolder)
        engineHolder = std::make_unique<Engine>();
    if (!engineHolder->window.device()) {
        state.SkipWithError("no engine device on Xvfb");
        return nullptr;
    }
    return engineHolder.get();
}

template <class Work>
void timedFrames(benchmark::State& state, Work work)
{
    // Only the loop lies between the two clock readings, so set-up in the caller is left out. If
    // 100 iterations take 1500 ms, frame_ms is 15 and of_30ms_budget is 0.5.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        work();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["frame_ms"] = ms;
    state.counters["of_30ms_budget"] = ms / budgetMs;
}

// --- Grid map ---------------------------------------------------------------

GridMapUpdate officeUpdate(const core::RectangleF& updated)
{
    // The update points into this grid and does not copy it here, so the floor plan must outlive
    // the update.
    const OfficeFloor& floor = OfficeScene::floorPlan();
    const float size = OfficeFloor::cells * OfficeFloor::resolution;
    const core::RectangleF area(OfficeFloor::corner, OfficeFloor::corner, size, size);
    // The whole grid goes along with every update; only the second rectangle says which part
    // changed.
    return {area, updated, OfficeFloor::cells, OfficeFloor::cells, floor.grid.data(),
            {OfficeFloor::resolution, OfficeFloor::resolution}};
}

// range(0): 0 the full map, 1 a 100 × 100-cell area in a room.
core::RectangleF gridArea(int64_t which)
{
    // The small area is 5 metres wide, and 100 cells across that means 0.05 metres per cell.
    // BM_GridMapLutCopy has the 100 written out, so a different resolution would make the two
    // sides unequal.
    const float size = OfficeFloor::cells * OfficeFloor::resolution;
    return which == 0 ? core::RectangleF(OfficeFloor::corner, OfficeFloor::corner, size, size)
                      : core::RectangleF(1, 1, 5, 5);
}

void BM_GridMapFullRedraw(benchmark::State& state)
{
    Engine* e = engine(state);
    if (!e)
        return;
    SLAMMap3DObject map(&e->manager, 0);
    // Draws the full map once before timing, so the small case measures a change to a map that
    // already exists.
    map.updateMap(officeUpdate(gridArea(0)));
    const GridMapUpdate update = officeUpdate(gridArea(state.range(0)));
    for (auto _ : state) {
        // The full case starts from an empty map each time, and clearing it is part of the
        // measured time.
        if (state.range(0) == 0)
            map.clear();
        map.updateMap(update);
        // Waits until the driver has finished, so texture work queued by the update is counted in
        // the iteration that caused it.
        glFinish();
    }
}
BENCHMARK(BM_GridMapFullRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same cells through the grey table into ARGB, then the same texel bytes copied.
void BM_GridMapLutCopy(benchmark::State& state)
{
    const OfficeFloor& floor = OfficeScene::floorPlan();
    const int side = state.range(0) == 0 ? OfficeFloor::cells : 100;
    std::vector<uint32_t> argb(static_cast<size_t>(side) * side);
    std::vector<uint32_t> texture(argb.size());
    // Indexed by the signed cell value plus 128, so -128 is entry 0, -1 is entry 127 and 127 is
    // entry 255. Filling it before the loop leaves one lookup per cell.
    uint32_t table[256];
    for (int v = -128; v < 128; ++v)
        table[v + 128] = SLAMMap3DObject::colourOf(static_cast<int8_t>(v));
    for (auto _ : state) {
        for (int r = 0; r < side; ++r) {
            // Starts at grid row 2020 and wraps at the end. With 4000 rows, r = 1980 reads row 0,
            // so the full case still visits every row once. The remainder is taken first and then
            // multiplied by the row width.
            const int8_t* row = floor.grid.data() + static_cast<size_t>(r + 2020) % OfficeFloor::cells * OfficeFloor::cells;
            for (int c = 0; c < side; ++c)
                argb[static_cast<size_t>(r) * side + c] = table[row[c] + 128];
        }
        // Stands in for handing the finished texels to the texture.
        std::memcpy(texture.data(), argb.data(), argb.size() * 4);
        benchmark::DoNotOptimize(texture.data());
    }
}
BENCHMARK(BM_GridMapLutCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// --- Sparse tiles -----------------------------------------------------------

SparseGridMapData sparseMap(int tiles)
{
    SparseGridMapData map;
    for (int i = 0; i < tiles; ++i) {
        // Tiles fill rows of 40, so tile 41 has the key {1, 1}.
        std::vector<uint8_t>& cells = map.tiles[{i % 40, i / 40}];
        // Since 7 is odd, the byte values step through all 256 possibilities, four times each over
        // 1024 cells. Every tile therefore has cells both below and above the maximum of 100.
        for (int k = 0; k < 1024; ++k)
            cells.push_back(static_cast<uint8_t>(k * 7 + i));
    }
    return map;
}

SparseGridMapOptions sparseOptions()
{
    SparseGridMapOptions options;
    options.colour = 0xFF0070FF;
    options.maxAlpha = 180;
    options.maxValue = 100;
    return options;
}

void BM_SparseTilesUpdate(benchmark::State& state)
{
    Engine* e = engine(state);
    if (!e)
        return;
    SparseGirdMap3DObject sparse(&e->manager, sparseOptions());
    const SparseGridMapData map = sparseMap(static_cast<int>(state.range(0)));
    // Steady state: the panels exist, every call rewrites all their texels.
    sparse.updateTiles(map, 0, 0, 0, 0);
    for (auto _ : state) {
        sparse.updateTiles(map, 0, 0, 0, 0);
        glFinish();
    }
}
BENCHMARK(BM_SparseTilesUpdate)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same texels by a plain loop, through lock and unlock of the same tiles.
void BM_SparseTilesDirect(benchmark::State& state)
{
    Engine* e = engine(state);
    if (!e)
        return;
    const SparseGridMapOptions options = sparseOptions();
    SparseGirdMap3DObject sparse(&e->manager, options);
    const SparseGridMapData map = sparseMap(static_cast<int>(state.range(0)));
    // Creates the tiles, so that the loop below finds one for every key.
    sparse.updateTiles(map, 0, 0, 0, 0);
    for (auto _ : state) {
        for (const auto& [key, cells] : map.tiles) {
            SparseGirdMapTile3DObject* tile = sparse.tile(key);
            // The pointer is valid only until unlockTexture, so all 1024 texels are written in
            // between. That count has to match the cells per tile in sparseMap.
            auto* texels = static_cast<uint32_t*>(tile->lockTexture());
            for (size_t i = 0; i < 1024; ++i) {
                const uint32_t v = cells[i];
                // Opacity rises in proportion to the value and stops at the maximum: 50 gives 50 *
                // 180 / 100 = 90, while 100 and above give 180.
                const uint32_t alpha = v >= options.maxValue ? options.maxAlpha : v * options.maxAlpha / options.maxValue;
                // The colour's own alpha is masked off and replaced, so a value of 50 yields
                // 0x5A0070FF.
                texels[i] = (options.colour & 0x00FFFFFF) | alpha << 24;
            }
            tile->unlockTexture();
        }
        glFinish();
    }
}
BENCHMARK(BM_SparseTilesDirect)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SparseTilesMemcpy(benchmark::State& state)
{
    const auto tiles = static_cast<size_t>(state.range(0));
    // The texels are ready-made, so this times only moving 4096 bytes per tile, about 4 MB for
    // 1000 tiles, with no engine involved.
    std::vector<uint32_t> source(1024 * tiles, 0x7F0070FF);
    std::vector<uint32_t> target(source.size());
    for (auto _ : state) {
        for (size_t t = 0; t < tiles; ++t)
            std::memcpy(target.data() + t * 1024, source.data() + t * 1024, 1024 * 4);
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_SparseTilesMemcpy)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// --- Laser frame ------------------------------------------------------------

void BM_LaserScanFrame(benchmark::State& state)
{
    Engine* e = engine(state);
    if (!e)
        return;
    const auto laser = LaserFrame3DObject::create(&e->manager);
    e->scene()->getRootSceneNode()->addChild(laser->sceneNode());
    laser->setPose({0, 0, 0.01, 0.5, 0, 0});
    // Fetched once, so the loop times setting the scan and drawing it, not producing it.
    const auto scan = OfficeScene::scan();
    timedFrames(state, [&] {
        laser->setScan(scan);
        e->frame();
    });
    // The scene outlives this function, so the node is taken out before the laser object goes.
    laser->sceneNode()->remove();
}
BENCHMARK(BM_LaserScanFrame)->Unit(benchmark::kMillisecond);

// The same fan filled by a plain loop, drawn by the engine's mesh node;
// range(0) 1: with the same marks drawn by direct driver calls.
void BM_LaserScanDirect(benchmark::State& state)
{
    Engine* e = engine(state);
    if (!e)
        return;
    // The rotation is the 0.5 from the pose in BM_LaserScanFrame taken as radians, converted to
    // degrees and negated. The final true lets the engine create the node although it has no mesh
    // yet.
    irr::scene::IMeshSceneNode* node =
        e->scene()->addMeshSceneNode(nullptr, nullptr, -1, {0, 0.01f, 0}, {0, -28.64789f, 0}, {1, 1, 1}, true);
    const auto scan = OfficeScene::scan();
    irr::scene::ISceneCollisionManager* collision = e->scene()->getSceneCollisionManager();
    timedFrames(state, [&] {
        auto* mesh = new irr::scene::SMesh;
        auto* buffer = new irr::scene::SMeshBuffer;
        const irr::video::SColor colour(0x20FF0000);
        // Vertex 0 is the centre of the fan and belongs to every triangle.
        buffer->Vertices.push_back(irr::video::S3DVertex({0, 0.01f, 0}, {0, 0, 0}, colour, {0, 0}));
        for (const auto& point : scan) {
            // Invalid points add no vertex, so the fan closes the gap between the valid points on
            // either side.
            if (!point.valid)
                continue;
            buffer->Vertices.push_back(irr::video::S3DVertex(
                {point.distance * std::cos(point.angle), 0.01f, point.distance * std::sin(point.angle)}, {0, 0, 0},
                colour, {0, 0}));
            const irr::u32 n = buffer->Vertices.size();
            // A triangle needs the centre and two rim points, so the first appears with the third
            // vertex as (0, 2, 1) and the next as (0, 3, 2). The 16-bit indices limit the fan to
            // 65,536 vertices.
            if (n > 2) {
                buffer->Indices.push_back(0);
                buffer->Indices.push_back(static_cast<irr::u16>(n - 1));
                buffer->Indices.push_back(static_cast<irr::u16>(n - 2));
            }
        }
        buffer->recalculateBoundingBox();
        buffer->Material.Lighting = false;
        buffer->Material.BackfaceCulling = false;
        buffer->Material.MaterialType = irr::video::EMT_TRANSPARENT_VERTEX_ALPHA;
        mesh->addMeshBuffer(buffer);
        // The mesh holds its own reference, so the one from new is given up, and the same is done
        // with the mesh below. The node is then the last owner and frees both when it gets the
        // next mesh; until then the overlay can still read the buffer.
        buffer->drop();
        node->setMesh(mesh);
        mesh->drop();
        e->frame([&] {
            if (state.range(0) == 0)
                return;
            node->updateAbsolutePosition();
            const irr::core::matrix4& world = node->getAbsoluteTransformation();
            irr::core::position2di previous;
            // Begins at 1 because the centre gets no mark.
            for (irr::u32 i = 1; i < buffer->Vertices.size(); ++i) {
                irr::core::vector3df at = buffer->Vertices[i].Pos;
                world.transformVect(at);
                // Projects through the active camera. Each point becomes a square 4 pixels wide,
                // joined by a line to the one before; the first has no predecessor and gets no
                // line.
                const irr::core::position2di s = collision->getScreenCoordinatesFrom3DPosition(at);
                e->driver()->draw2DRectangle(irr::video::SColor(0xC0FF0000), {s.X - 2, s.Y - 2, s.X + 2, s.Y + 2});
                if (i > 1)
                    e->driver()->draw2DLine(previous, s, irr::video::SColor(0x30FF0000));
                previous = s;
            }
        });
    });
    node->remove();
}
BENCHMARK(BM_LaserScanDirect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// --- One merged mesh of many transformed unit meshes ---------------------------

// Appends a unit mesh buffer moved by a transformation, in one colour.
void appendTransformed(irr::scene::CDynamicMeshBuffer& target, const irr::scene::IMeshBuffer& unit,
                       const irr::core::matrix4& transform, irr::video::SColor colour)
{
    // Indices in the unit mesh count from its own first vertex, so they are shifted by what the
    // target already holds. With 24 vertices present, index 5 becomes 29. The size must be read
    // before any vertex is added.
    const auto first = target.getVertexBuffer().size();
    const auto* vertices = static_cast<const irr::video::S3DVertex*>(unit.getVertices());
    for (irr::u32 i = 0; i < unit.getVertexCount(); ++i) {
        irr::video::S3DVertex v = vertices[i];
        // Only positions are transformed. The normals stay as they were, which does not show
        // because MergedMesh turns lighting off.
        transform.transformVect(v.Pos);
        v.Color = colour;
        target.getVertexBuffer().push_back(v);
    }
    for (irr::u32 i = 0; i < unit.getIndexCount(); ++i)
        target.getIndexBuffer().push_back(first + unit.getIndices()[i]);
}

// Draws one buffer through one engine mesh node, replacing the last one.
struct MergedMesh {
    MergedMesh(Engine& e) : engine(e)
    {
        node = e.scene()->addMeshSceneNode(nullptr, nullptr, -1, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, true);
        node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    }
    // The node belongs to the shared scene and would otherwise be drawn in later benchmarks.
    ~MergedMesh() { node->remove(); }
    irr::scene::CDynamicMeshBuffer* begin()
    {
        // Indices are 32 bits wide because a merged trace can pass 65,536 vertices. The caller
        // owns the returned buffer until draw takes it over, so each begin needs one draw.
        auto* buffer = new irr::scene::CDynamicMeshBuffer(irr::video::EVT_STANDARD, irr::video::EIT_32BIT);
        buffer->getMaterial().Lighting = false;
        buffer->getMaterial().BackfaceCulling = false;
        return buffer;
    }
    void draw(irr::scene::CDynamicMeshBuffer* buffer)
    {
        // Bounding boxes do not follow added vertices on their own, so both the buffer's and the
        // mesh's are recomputed; the engine uses them to decide whether the node is visible.
        buffer->recalculateBoundingBox();
        auto* mesh = new irr::scene::SMesh;
        mesh->addMeshBuffer(buffer);
        // Gives up the reference from begin. The caller must not keep using the buffer past this
        // call, as the next draw frees it along with the old mesh.
        buffer->drop();
        mesh->recalculateBoundingBox();
        node->setMesh(mesh);
        mesh->drop();
        engine.frame();
    }
    Engine& engine;
    irr::scene::IMeshSceneNode* node;
};

// --- Walls ------------------------------------------------------------------

void BM_WallsFrame(benchmark::State& state)
{
    Engine* e = engine(state);
    if (!e)
        return;
    const auto walls = VirtualWallList3DObject::create(&e->manager);
    walls->setColor(0xFFE0A000);
    e->scene()->getRootSceneNode()->addChild(walls->sceneNode());
    const auto lines = pilotdeck::bench::fiveMetreWalls(static_cast<int>(state.range(0)));
    timedFrames(state, [&] {
        // The same walls are set again in every frame, so the time covers passing them in as well
        // as drawing them.
        walls->setWalls(lines);
        e->frame();
    });
    // Counts the wall node and all its descendants after the timing has ended, so a single node
    // without children reports 1. The function object is needed because the lambda calls itself.
    state.counters["nodes"] = static_cast<double>(
        [&] {
            size_t count = 0;
            std::function<void(irr::scene::ISceneNode*)> visit = [&](irr::scene::ISceneNode* node) {
                ++count;
                for (irr::scene::ISceneNode* child : node->getChildren())
                    visit(child);
            };
            visit(walls->sceneNode());
            return count;
        }());
    walls->sceneNode()->remove();
}
BENCHMARK(BM_WallsFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// The walls' triangles copied by a plain loop into one buffer, one node.
void BM_WallsMergedMesh(benchmark::State& state)
{
    Engine* e = engine(state);
    if (!e)
        return;
    const auto walls = VirtualWallList3DObject::create(&e->manager);
    walls->setColor(0xFFE0A000);
    // Set once, only to obtain finished triangles. The references below point into this object, so
    // it must stay alive and unchanged during the loop.
    walls->setWalls(pilotdeck::bench::fiveMetreWalls(static_cast<int>(state.range(0))));
    const irr::scene::IMeshBuffer& built = walls->drawn();
    const auto* vertices = static_cast<const irr::video::S3DVertex*>(built.getVertices());
    // getIndices is declared to return 16-bit values, but the buffer is read as 32-bit here. If
    // the walls ever changed to 16-bit indices, this cast would read wrong values past the end.
    const auto* indices = reinterpret_cast<const irr::u32*>(built.getIndices());
    MergedMesh merged(*e);
    timedFrames(state, [&] {
        irr::scene::CDynamicMeshBuffer* buffer = merged.begin();
        for (irr::u32 i = 0; i < built.getVertexCount(); ++i)
            buffer->getVertexBuffer().push_back(vertices[i]);
        for (irr::u32 i = 0; i < built.getIndexCount(); ++i)
            buffer->getIndexBuffer().push_back(indices[i]);
        merged.draw(buffer);
    });
}
BENCHMARK(BM_WallsMergedMesh)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// --- Trace ------------------------------------------------------------------

Trace3DObject::Trace winding(int points)
{
    return boost::make_shared<std::vector<core::Location>>(pilotdeck::bench::windingTrace(points));
}

void BM_TraceFrame(benchmark::State& state)
{
    Engine* e = engine(state);
    if (!e)
        return;
    const auto trace = Trace3DObject::create(&e->manager);
    e->scene()->getRootSceneNode()->addChild(trace->sceneNode());
    // A list with one trace, built before the loop; the points are shared, not copied, when the
    // list is filled.
    const std::vector<Trace3DObject::Trace> traces{winding(static_cast<int>(state.range(0)))};
    timedFrames(state, [&] {
        trace->setPoints(traces);
        e->frame();
    });
    trace->sceneNode()->remove();
}
BENCHMARK(BM_TraceFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same segments and discs by a plain loop into one buffer, drawn once.
void BM_TraceMergedMesh(benchmark::State& state)
{
    Engine* e = engine(state);
    if (!e)
        return;
    const Trace3DObject::Trace points = winding(static_cast<int>(state.range(0)));
    // A unit cube that each segment scales to its own size. Both meshes come with a reference
    // owned by this function, which is dropped at the end.
    irr::scene::IMesh* cube = e->scene()->getGeometryCreator()->createCubeMesh({1, 1, 1});
    // The total height equals the shaft height and both widths are equal, so no arrow head is left
    // and the shape is a flat cylinder.
    irr::scene::IMesh* disc = e->scene()->getGeometryCreator()->createArrowMesh(16, 16, 0.05f, 0.05f, 0.025f, 0.025f);
    MergedMesh merged(*e);
    const irr::video::SColor colour(0xFF000000);
    timedFrames(state, [&] {
        irr::scene::CDynamicMeshBuffer* buffer = merged.begin();
        // Far from any usual heading in radians, so the first segment counts as a change of
        // direction.
        float previous = 100;
        // Each pass joins point j - 1 to point j, so 1000 points give 999 boxes, and fewer than
        // two give none.
        for (size_t j = 1; j < points->size(); ++j) {
            const auto& p = (*points)[j - 1];
            const auto& q = (*points)[j];
            const SegmentHeading s =
                segmentHeading(static_cast<float>(q.x - p.x), static_cast<float>(q.y - p.y));
            irr::core::matrix4 box;
            // Centred on the middle of the segment and raised by half its 0.05 height, so that it
            // rests on the ground. The map's y becomes the engine's z.
            box.setTranslation({static_cast<float>(p.x + q.x) / 2, 0.025f, static_cast<float>(p.y + q.y) / 2});
            box.setRotationDegrees({0, engineYawDegrees(s.heading), 0});
            irr::core::matrix4 scale;
            // The minimum of 0.01 keeps the box from collapsing when two neighbouring points
            // coincide.
            scale.setScale({std::max(s.length, 0.01f), 0.05f, 0.05f});
            // The product scales first and then turns and moves the box. The other order would
            // stretch it along the scene's axes instead of its own length.
            appendTransformed(*buffer, *cube->getMeshBuffer(0), box * scale, colour);
            // A disc is added only when the heading differs from the previous segment's by more
            // than 0.05: a step from 0.30 to 0.33 adds none, one to 0.40 does. The last segment
            // gets none.
            if (j != points->size() - 1 && std::fabs(previous - s.heading) > 0.05f) {
                irr::core::matrix4 at;
                at.setTranslation({static_cast<float>(q.x), 0, static_cast<float>(q.y)});
                for (irr::u32 b = 0; b < disc->getMeshBufferCount(); ++b)
                    appendTransformed(*buffer, *disc->getMeshBuffer(b), at, colour);
            }
            previous = s.heading;
        }
        merged.draw(buffer);
    });
    cube->drop();
    disc->drop();
}
BENCHMARK(BM_TraceMergedMesh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Declared before the QApplication, which needs the display as soon as it is constructed, and
    // so also shut down after it.
    pilotdeck::test::XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "scene_objects_bench: could not start Xvfb\n");
        return 1;
    }
    QApplication app(argc, argv);
    // On Unix the QApplication constructor adopts the environment's locale, which may use a
    // decimal comma. Setting the numeric part back must therefore come after it.
    std::setlocale(LC_NUMERIC, "C");
    // The laser frame appears twice, once against the fan with its marks and once against the fan
    // alone, so the share of the marks can be read off.
    const int result = pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"BM_GridMapFullRedraw/0", "BM_GridMapLutCopy/0", "BM_GridMapFullRedraw vs BM_GridMapLutCopy (4000 x 4000)"},
         {"BM_GridMapFullRedraw/1", "BM_GridMapLutCopy/1", "BM_GridMapFullRedraw vs BM_GridMapLutCopy (100 x 100)"},
         {"BM_SparseTilesUpdate/100", "BM_SparseTilesDirect/100"},
         {"BM_SparseTilesUpdate/1000", "BM_SparseTilesDirect/1000"},
         {"BM_SparseTilesUpdate/100", "BM_SparseTilesMemcpy/100"},
         {"BM_SparseTilesUpdate/1000", "BM_SparseTilesMemcpy/1000"},
         {"BM_LaserScanFrame", "BM_LaserScanDirect/1", "BM_LaserScanFrame vs BM_LaserScanDirect"},
         {"BM_LaserScanFrame", "BM_LaserScanDirect/0", "BM_LaserScanFrame vs the fan alone"},
         {"BM_WallsFrame/50", "BM_WallsMergedMesh/50"},
         {"BM_WallsFrame/200", "BM_WallsMergedMesh/200"},
         {"BM_TraceFrame/1000", "BM_TraceMergedMesh/1000"},
         {"BM_TraceFrame/10000", "BM_TraceMergedMesh/10000"}});
    // As a global, the engine would otherwise be destroyed after main returns, when the
    // application and the X server it draws on are already gone.
    engineHolder.reset();
    return result;
}
