// Frames of the host layers. On the null device: one pass of the layer manager
// (updateLayers, then collectObjects) over the thirteen host layers with the
// robot data's changed flags down, against thirteen layers that do nothing. On
// Mesa's software renderer under a private Xvfb: the 3D view's frame with the
// virtual-wall layer showing 50 walls and a trace layer object showing a
// 10 000-point trace, nothing changed since the last frame, against the same
// view drawing the same triangles from plain engine mesh nodes, one per object.
#include "host_api/layers/layer_base.h"
#include "layers/layer_manager_service.h"
#include "layers/layer_scene_content.h"
#include "layers/virtual_wall_layer.h"
#include "main/host_composition.h"
#include "scene/front_end_host.h"
#include "scene/irr_visual_front_end_impl.h"
#include "scene/irr_scene_node_animator_for_camera.h"
#include "scene/objects/object3d_base.h"
#include "support/app/engine_window.h"
#include "support/app/null_view.h"
#include "support/app/workspace_host.h"
#include "support/map_lines.h"
#include "support/ratio_report.h"
#include "support/xvfb_server.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <irrlicht/irrlicht.h>

#include <GL/gl.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;
using Object3DPtr = ILayer::Object3DPtr;
using FrontEnd = ILayer::FrontEnd;

class NoopLayer : public ILayer {
public:
    explicit NoopLayer(std::string id) : id_(std::move(id)) {}
    std::string id() const override { return id_; }
    std::string name() const override { return id_; }
    bool isVisible() const override { return true; }
    void setVisible(bool) override {}
    void attachRobot(IRobotData*, FrontEnd*) override {}
    __attribute__((noinline)) void update(IRobotData*, FrontEnd*) override { benchmark::ClobberMemory(); }
    __attribute__((noinline)) std::vector<Object3DPtr> objects(FrontEnd*) override { return {}; }
    void removeRobotObjects(FrontEnd*) override {}
    void clearObjects() override {}

private:
    const std::string id_;
};

// Registers the layer manager and the workspace in the application context,
// where the host layers find them while a frame runs.
struct RegisteredServices {
    RegisteredServices(boost::shared_ptr<LayerManagerService> manager, boost::shared_ptr<WorkspaceService> space)
        : layers(std::move(manager)), workspace(std::move(space))
    {
        const auto context = vemo::context::getApplicationContext();
        context->addService(layers);
        if (workspace)
            context->addService(workspace);
    }
    ~RegisteredServices()
    {
        const auto context = vemo::context::getApplicationContext();
        if (workspace)
            context->removeService(workspace);
        context->removeService(layers);
    }
    const boost::shared_ptr<LayerManagerService> layers;
    const boost::shared_ptr<WorkspaceService> workspace;
};

struct LayersFrame {
    explicit LayersFrame(bool host)
    {
        for (const HostLayerRow& row : hostLayers())
            layers->addLayer(host ? row.make() : boost::make_shared<NoopLayer>(row.idSuffix));
        layers->attachRobot(&data(), view.frontEnd());
        frame();
    }
    ~LayersFrame() { layers->detachRobot(view.frontEnd()); }
    test::FakeRobotData& data() { return workspace.robots->robotData(); }
    void frame()
    {
        layers->updateLayers(&data(), view.frontEnd());
        std::vector<Object3DPtr> collected = layers->collectObjects(view.frontEnd());
        benchmark::DoNotOptimize(collected.data());
    }

    test::WorkspaceHost workspace;
    test::NullView view{&workspace.robots->robotData()};
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    RegisteredServices services{layers, workspace.workspace};
};

void host_layers_frame(benchmark::State& state)
{
    LayersFrame frame(true);
    for (auto _ : state) frame.frame();
}

void noop_layers_frame(benchmark::State& state)
{
    LayersFrame frame(false);
    for (auto _ : state) frame.frame();
}

BENCHMARK(noop_layers_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(host_layers_frame)->Unit(benchmark::kMicrosecond);

// --- The 3D view on the software renderer -----------------------------------

constexpr int frameWidth = 1280;
constexpr int frameHeight = 720;
constexpr int wallCount = 50;
constexpr int tracePoints = 10000;

// One trace, given to its trace object once.
class TraceLayer : public LayerBase {
public:
    TraceLayer() : LayerBase("bench.trace", "Trace", true) {}
    void attachRobot(IRobotData*, FrontEnd* frontEnd) override
    {
        const auto manager = boost::dynamic_pointer_cast<LayerManagerService>(
            vemo::context::getApplicationContext()->findServiceByType(typeid(ILayerManager)));
        const auto trace = manager->createTrace3DObject(frontEnd, 0xFF20A040, 0.05f, 0.05f);
        trace->setTrace(boost::make_shared<std::vector<vemo::core::Location>>(pilotdeck::bench::windingTrace(tracePoints)));
        holdObject(trace);
    }
};

// The 3D view of the main window's map: a front end showing its main scene on
// an OpenGL device, looking down on the walls and the trace from 70 m.
struct View3D {
    View3D()
    {
        host.device = window.device();
        host.data = &workspace.robots->robotData();
        host.content = &content;
        ready = host.device && frontEnd.initialise({0, 0, frameWidth, frameHeight}, false, false) &&
                frontEnd.showMainScene();
        if (ready)
            frontEnd.cameraAnimator()->setDistance(70, false);
    }
    ~View3D() { frontEnd.shutdown(); }
    void frame()
    {
        frontEnd.renderFrame();
        glFinish();
    }
    irr::u32 primitivesDrawn() const { return host.device->getVideoDriver()->getPrimitiveCountDrawn(); }

    test::WorkspaceHost workspace;
    pilotdeck::test::EngineWindow window{frameWidth, frameHeight};
    LayerSceneContent content;
    vemo::robot_platforms::kairon::gui::FrontEndHost host;
    vemo::robot_platforms::kairon::gui::IrrVisualFrontEndImpl frontEnd{host};
    bool ready = false;
};

// Appends the standard vertices of a visible subtree's mesh nodes, each in its
// absolute place, to one buffer.
void appendSubtree(irr::scene::ISceneNode* node, irr::scene::CDynamicMeshBuffer& into)
{
    if (!node->isVisible())
        return;
    irr::scene::IMesh* mesh = nullptr;
    if (node->getType() == irr::scene::ESNT_CUBE || node->getType() == irr::scene::ESNT_MESH)
        mesh = static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh();
    if (node->getType() == irr::scene::ESNT_ANIMATED_MESH)
        mesh = static_cast<irr::scene::IAnimatedMeshSceneNode*>(node)->getMesh()->getMesh(0);
    const irr::core::matrix4& place = node->getAbsoluteTransformation();
    for (irr::u32 b = 0; mesh && b < mesh->getMeshBufferCount(); ++b) {
        const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(b);
        if (buffer.getVertexType() != irr::video::EVT_STANDARD)
            continue;
        const irr::u32 first = into.getVertexBuffer().size();
        const auto* vertices = static_cast<const irr::video::S3DVertex*>(buffer.getVertices());
        for (irr::u32 i = 0; i < buffer.getVertexCount(); ++i) {
            irr::video::S3DVertex v = vertices[i];
            place.transformVect(v.Pos);
            into.getVertexBuffer().push_back(v);
        }
        for (irr::u32 i = 0; i < buffer.getIndexCount(); ++i) {
            const irr::u32 index = buffer.getIndexType() == irr::video::EIT_16BIT
                                       ? buffer.getIndices()[i]
                                       : reinterpret_cast<const irr::u32*>(buffer.getIndices())[i];
            into.getIndexBuffer().push_back(first + index);
        }
    }
    for (irr::scene::ISceneNode* child : node->getChildren())
        appendSubtree(child, into);
}

// What an object draws, as one static unlit two-sided mesh.
irr::scene::SMesh* plainMeshOf(irr::scene::ISceneNode* node)
{
    auto* buffer = new irr::scene::CDynamicMeshBuffer(irr::video::EVT_STANDARD, irr::video::EIT_32BIT);
    appendSubtree(node, *buffer);
    buffer->getMaterial().Lighting = false;
    buffer->getMaterial().BackfaceCulling = false;
    buffer->setHardwareMappingHint(irr::scene::EHM_STATIC);
    buffer->recalculateBoundingBox();
    auto* mesh = new irr::scene::SMesh;
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    mesh->recalculateBoundingBox();
    return mesh;
}

// Made while the layers' view runs; the plain view draws them.
std::vector<irr::scene::SMesh*> plainMeshes;

struct LayersView {
    LayersView()
    {
        if (!view.ready)
            return;
        view.workspace.robots->robotData().walls = pilotdeck::bench::fiveMetreWalls(wallCount);
        view.workspace.robots->robotData().wallsChanged = true;
        layers->addLayer(boost::make_shared<VirtualWallLayer>());
        layers->addLayer(boost::make_shared<TraceLayer>());
        view.frame();
        view.workspace.robots->robotData().wallsChanged = false;
        for (int i = 0; i < 5; ++i)
            view.frame();
        if (plainMeshes.empty()) {
            for (const Object3DPtr& object : layers->collectObjects(&view.frontEnd))
                plainMeshes.push_back(plainMeshOf(object->sceneNode()));
        }
    }

    View3D view;
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    RegisteredServices services{layers, view.workspace.workspace};
};

// The same view with no layer and the objects' triangles in plain nodes.
struct PlainView {
    PlainView()
    {
        if (!view.ready)
            return;
        irr::scene::ISceneManager* scene = view.host.device->getSceneManager();
        for (irr::scene::SMesh* mesh : plainMeshes)
            scene->addMeshSceneNode(mesh, scene->getRootSceneNode());
        for (int i = 0; i < 5; ++i)
            view.frame();
    }

    View3D view;
    RegisteredServices services{LayerManagerService::create(), nullptr};
};

// One view at a time: the front end attaches to the manager it finds.
std::unique_ptr<LayersView> layersViewHolder;
std::unique_ptr<PlainView> plainViewHolder;

View3D& layersView()
{
    plainViewHolder.reset();
    if (!layersViewHolder)
        layersViewHolder = std::make_unique<LayersView>();
    return layersViewHolder->view;
}

View3D& plainView()
{
    if (plainMeshes.empty())
        layersView();
    layersViewHolder.reset();
    if (!plainViewHolder)
        plainViewHolder = std::make_unique<PlainView>();
    return plainViewHolder->view;
}

void runFrames(benchmark::State& state, View3D& view)
{
    if (!view.ready) {
        state.SkipWithError("no OpenGL view on Xvfb");
        return;
    }
    for (auto _ : state)
        view.frame();
    state.counters["triangles"] = view.primitivesDrawn();
}

void BM_WallsAndTraceLayersFrame(benchmark::State& state)
{
    runFrames(state, layersView());
}

void BM_WallsAndTracePlainNodesFrame(benchmark::State& state)
{
    runFrames(state, plainView());
}

// Mesa rasterises on threads of its own.
BENCHMARK(BM_WallsAndTraceLayersFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WallsAndTracePlainNodesFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    pilotdeck::test::XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "host_layers_frame_bench: could not start Xvfb\n");
        return 1;
    }
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int result = pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"host_layers_frame", "noop_layers_frame"},
         {"BM_WallsAndTraceLayersFrame/real_time", "BM_WallsAndTracePlainNodesFrame/real_time",
          "50 walls and a 10000-point trace: layers vs plain engine nodes (goal >= 0.8)"}});
    layersViewHolder.reset();
    plainViewHolder.reset();
    for (irr::scene::SMesh* mesh : plainMeshes)
        mesh->drop();
    return result;
}
