// One frame of the main-frame map view over a realistic scene (a 4000 × 4000-cell
// map, a robot, a 1440-beam scan, the overlay) against the same meshes drawn by
// the engine alone, and the overlay upload against filling and copying the same
// bytes. Runs on its own Xvfb with Mesa's software renderer.
#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "layers/layer_manager_service.h"
#include "scene/irr_visual_front_end_impl.h"
#include "scene/nrvn_qt_irr_texture_base.h"
#include "scene/objects/robot3d_object.h"
#include "views/nrvn_main_frm_map_view.h"

#include "support/app/engine_window.h"
#include "support/app/office_scene.h"
#include "support/app/recording_layer.h"
#include "support/ratio_report.h"
#include "support/xvfb_server.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <irrlicht/irrlicht.h>

#include <GL/gl.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace vemo::robot_platforms::kairon::gui;
using pilotdeck::test::OfficeScene;
using vemo::kairon::pilot_deck::LayerManagerService;
using vemo::kairon::pilot_deck::test::RecordingLayer;

constexpr int frameWidth = 1280;
constexpr int frameHeight = 720;
// The time one frame may take; runFrames reports each result as a share of it.
constexpr double budgetMs = 30;

using SceneObjects = OfficeScene;

// The view with its layers returning the scene, settled after the first frames.
struct ViewScene {
    // The scene objects need the view's front end, so they are made only once the window is
    // exposed and initialize has returned 0. On failure the constructor returns early with ready
    // false and objects null, which the benchmark checks before it draws.
    ViewScene()
    {
        vemo::context::getApplicationContext()->addService(layers);
        layers->addLayer(mapLayer);
        layers->addLayer(laserLayer);
        model->data().pose = {OfficeScene::robotX, OfficeScene::robotY, 0, OfficeScene::robotYaw, 0, 0};
        top.resize(frameWidth, frameHeight);
        view = new NrvnMainFrmMapView(&top);
        view->setGeometry(0, 0, frameWidth, frameHeight);
        top.show();
        ready = QTest::qWaitForWindowExposed(&top) && view->initialize(model.get()) == 0;
        if (!ready)
            return;
        objects = std::make_unique<SceneObjects>(view->frontEnd());
        mapLayer->script(view->frontEnd(), {objects->map});
        laserLayer->script(view->frontEnd(), {objects->laser, objects->walls, objects->robot});
        view->centerOnRobot();
        // These frames run during construction, before any timing starts, so first-time work does
        // not count in the result.
        for (int i = 0; i < 40; ++i)
            frame();
    }
    // As the main window's frame tick does it.
    void frame()
    {
        view->markOverlayDirty();
        view->renderFrame();
    }

    ~ViewScene()
    {
        // Objects with textures go before the view's device.
        if (view) {
            // Empty scripts make the layers give up their scene objects, so that the reset below
            // can release them while the view still exists.
            mapLayer->script(view->frontEnd(), {});
            laserLayer->script(view->frontEnd(), {});
        }
        objects.reset();
        vemo::context::getApplicationContext()->removeService(layers);
    }

    // Members are destroyed from the bottom up: top goes before the model, the layers and the
    // service, so the view never outlives the model it was given as a raw pointer.
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    boost::shared_ptr<RecordingLayer> mapLayer = boost::make_shared<RecordingLayer>("kairon.pilot_deck.layer.map");
    boost::shared_ptr<RecordingLayer> laserLayer = boost::make_shared<RecordingLayer>("kairon.pilot_deck.layer.laser");
    std::shared_ptr<vemo::kairon::pilot_deck::NrvnRobotClientDataModel> model =
        vemo::kairon::pilot_deck::NrvnRobotClientDataModel::create();
    QWidget top;
    // Owned by top as its Qt parent, so it is not deleted here.
    NrvnMainFrmMapView* view = nullptr;
    std::unique_ptr<SceneObjects> objects;
    bool ready = false;
};

// The engine alone as the object manager of the reference scene.
class PlainManager : public obj::Object3DManager {
public:
    // The device may be null when the window failed to start; DirectScene then returns before
    // either method is called. The device is borrowed from the window.
    explicit PlainManager(irr::IrrlichtDevice* device) : device_(device) {}
    irr::scene::ISceneManager* sceneManager() override { return device_->getSceneManager(); }
    irr::scene::ISceneNode* rootSceneNode() override { return device_->getSceneManager()->getRootSceneNode(); }

private:
    irr::IrrlichtDevice* device_;
};

// The same meshes as plain nodes under the engine's root, the same camera and
// light, and one overlay texture uploaded from a cleared image every frame.
struct DirectScene {
    DirectScene()
    {
        irr::IrrlichtDevice* device = window.device();
        if (!device)
            return;
        irr::scene::ISceneManager* scene = device->getSceneManager();
        objects = std::make_unique<SceneObjects>(&manager);
        irr::scene::ISceneNode* root = scene->getRootSceneNode();
        // addChild takes a node away from its former parent, so the tiles end up directly under
        // the engine's root and are drawn without the map object above them.
        for (const auto& tile : objects->map->children())
            root->addChild(tile->sceneNode());
        root->addChild(objects->laser->sceneNode());
        root->addChild(objects->walls->sceneNode());
        root->addChild(objects->robot->sceneNode());
        // The camera hangs 10 units above its target and looks straight down the y axis.
        irr::scene::ICameraSceneNode* camera = scene->addCameraSceneNode(nullptr, {1.2f, 10, 0.8f}, {1.2f, 0, 0.8f});
        // The default up vector is the y axis, which is parallel to this line of sight and would
        // leave the camera without a defined rotation, so z is used as up.
        camera->setUpVector({0, 0, 1});
        // 60 degrees in radians: from a height of 10 the picture covers 2 * 10 * tan(30°), about
        // 11.5 units from top to bottom.
        camera->setFOV(1.0471976f);
        camera->setNearValue(0.1f);
        camera->setFarValue(20000);
        scene->addLightSceneNode(nullptr, {1.2f, 1000, 0.8f}, irr::video::SColorf(0.1f, 0.1f, 0.1f, 1.0f), 200000);
        // Without mipmaps, as the view's overlay tiles.
        irr::video::IVideoDriver* driver = device->getVideoDriver();
        driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
        overlay = driver->addTexture({frameWidth, frameHeight}, "direct.overlay", irr::video::ECF_A8R8G8B8);
        // The flag belongs to the driver and applies to textures created later, so it is switched
        // back on once the overlay exists.
        driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, true);
        ready = overlay != nullptr;
    }
    // Without the scene only the clear and the buffer swap remain, which is what
    // BM_EmptyEngineFrame measures.
    void frame(bool withScene)
    {
        irr::IrrlichtDevice* device = window.device();
        irr::video::IVideoDriver* driver = device->getVideoDriver();
        // The engine's timer stands still between ticks. The device's run() normally advances it,
        // and this loop does not call that.
        device->getTimer()->tick();
        driver->beginScene(true, true, irr::video::SColor(0xFF7F7F7F));
        if (withScene) {
            device->getSceneManager()->drawAll();
            image.fill(Qt::transparent);
            auto* bits = static_cast<unsigned char*>(overlay->lock(irr::video::ETLM_WRITE_ONLY, 0));
            // Copied row by row because the texture's pitch may be larger than the 1280 * 4 = 5120
            // bytes of an image row. Both sides hold 32-bit ARGB, so no conversion is needed.
            for (int row = 0; row < frameHeight; ++row)
                std::memcpy(bits + row * overlay->getPitch(), image.constScanLine(row), frameWidth * 4);
            overlay->unlock();
            // Drawn after the scene so that it lies on top. The last argument turns on alpha
            // blending: the transparent image changes nothing on screen, but the blend over the
            // full frame is still paid for.
            driver->draw2DImage(overlay, {0, 0}, {0, 0, frameWidth, frameHeight}, nullptr,
                                irr::video::SColor(0xFFFFFFFF), true);
        }
        driver->endScene();
    }

    // The order of the members matters: manager is initialised from window, and objects, declared
    // after both, is destroyed before the device goes.
    pilotdeck::test::EngineWindow window{frameWidth, frameHeight};
    PlainManager manager{window.device()};
    std::unique_ptr<SceneObjects> objects;
    // Owned by the video driver, which frees it along with its other textures.
    irr::video::ITexture* overlay = nullptr;
    QImage image{frameWidth, frameHeight, QImage::Format_ARGB32};
    bool ready = false;
};

// Made on first use, gone before the QApplication.
std::unique_ptr<ViewScene> viewSceneHolder;
std::unique_ptr<DirectScene> directSceneHolder;

// The library may call a benchmark several times; the holder keeps one scene for all of them, and
// a benchmark that is filtered out never builds it.
ViewScene& viewScene()
{
    if (!viewSceneHolder)
        viewSceneHolder = std::make_unique<ViewScene>();
    return *viewSceneHolder;
}

DirectScene& directScene()
{
    if (!directSceneHolder)
        directSceneHolder = std::make_unique<DirectScene>();
    return *directSceneHolder;
}

// Takes its own wall-clock time around the whole loop and divides by the iterations, so the
// counters show real time per frame: 15 ms gives of_30ms_budget = 0.5.
template <class Frame>
void runFrames(benchmark::State& state, Frame frame)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        frame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    state.counters["frame_ms"] = ms;
    state.counters["of_30ms_budget"] = ms / budgetMs;
}

void BM_MainFrameViewFrame(benchmark::State& state)
{
    ViewScene& scene = viewScene();
    if (!scene.ready) {
        state.SkipWithError("the main-frame view did not start on Xvfb");
        return;
    }
    runFrames(state, [&] { scene.frame(); });
}
// MinTime(2) adds "/min_time:2.000" to the name, and main must use that full form.
BENCHMARK(BM_MainFrameViewFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// withScene false: the engine's floor, an empty frame.
void runDirectFrames(benchmark::State& state, bool withScene)
{
    DirectScene& scene = directScene();
    if (!scene.ready) {
        state.SkipWithError("no engine device on Xvfb");
        return;
    }
    runFrames(state, [&] { scene.frame(withScene); });
}

void BM_EngineDirectFrame(benchmark::State& state)
{
    runDirectFrames(state, true);
}
BENCHMARK(BM_EngineDirectFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_EmptyEngineFrame(benchmark::State& state)
{
    runDirectFrames(state, false);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// Paints nothing: what remains is clearing, copying and uploading 1920 × 1080.
class EmptyOverlay : public NrvnQtIrrTextureBase {
public:
    using NrvnQtIrrTextureBase::NrvnQtIrrTextureBase;

protected:
    void paint(QImage&) override {}
};

void BM_OverlayUpload(benchmark::State& state)
{
    pilotdeck::test::EngineWindow window(1920, 1080);
    if (!window.device()) {
        state.SkipWithError("no engine device on Xvfb");
        return;
    }
    // Declared after the window, so the texture is destroyed while the device still exists.
    EmptyOverlay overlay(window.device(), "bench.overlay");
    if (overlay.create(QSize(1920, 1080)) != 0) {
        state.SkipWithError("no overlay texture");
        return;
    }
    for (auto _ : state) {
        overlay.invalidate();
        overlay.draw();
        // GL may queue commands and return early; glFinish waits until they are done, so the
        // upload falls within the iteration that caused it.
        glFinish();
    }
}
BENCHMARK(BM_OverlayUpload)->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_OverlayMemcpy(benchmark::State& state)
{
    QImage image(1920, 1080, QImage::Format_ARGB32);
    // The same 1920 * 1080 * 4 = 8294400 bytes as the image, allocated once outside the loop.
    std::vector<unsigned char> texture(static_cast<size_t>(image.sizeInBytes()));
    for (auto _ : state) {
        image.fill(Qt::transparent);
        std::memcpy(texture.data(), image.constBits(), texture.size());
        benchmark::DoNotOptimize(texture.data());
    }
}
BENCHMARK(BM_OverlayMemcpy)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace

int main(int argc, char** argv)
{
    // Started before QApplication, which connects to the display in its constructor, and destroyed
    // after it because it is declared first.
    pilotdeck::test::XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "main_frame_view_bench: could not start Xvfb\n");
        return 1;
    }
    QApplication app(argc, argv);
    // On Unix QApplication sets the locale from the environment, so this has to follow it. It
    // keeps the decimal point in number parsing and printing, whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    const std::string view = "BM_MainFrameViewFrame/min_time:2.000";
    const int result = pilotdeck::bench::runWithRatios(argc, argv,
                                                       {{view, "BM_EngineDirectFrame/min_time:2.000"},
                                                        {view, "BM_EmptyEngineFrame/min_time:2.000"},
                                                        {"BM_OverlayUpload/min_time:1.000",
                                                         "BM_OverlayMemcpy/min_time:1.000"}});
    // The holders are globals and would otherwise be destroyed after app has gone, but a widget
    // needs a living QApplication.
    viewSceneHolder.reset();
    directSceneHolder.reset();
    return result;
}
