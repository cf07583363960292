// The scan view's and the motor gauge's Qt Quick scenes on a real platform
// (Xvfb and Mesa): the scene's reactions to the notifier, the wheel limits,
// the blinking disconnect picture, the gauge's Hz/rpm switch and square area,
// and screenshots of both fed by a TCP lidar on the fake lidar, and of the scan
// view fed by the simulated lidar in the fake robot's room.
#include "framegrabber/lidar/tcp_lidar.h"
#include "framegrabber/motor/set_lidar_freq_widget.h"
#include "framegrabber/scan/lidar_data_notifier.h"
#include "framegrabber/scanview/scan_view_widget.h"

#include "../lidar/lidar_test_helpers.h"
#include "../lidar/thread_task_host.h"
#include "../panel/scripted_lidar.h"

#include "support/app/screenshot.h"
#include "support/fake_lidar/fake_lidar.h"
#include "support/fake_lidar/fake_lidar_models.h"
#include "support/fake_lidar/simulated_lidar.h"
#include "support/window_exposed.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include <dlfcn.h>
#include <link.h>

namespace {

using pilotdeck::test::FakeLidar;
using pilotdeck::test::ScriptedLidar;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::ScanViewWidget;
using vemo::kairon::pilot_deck::SetLidarFreqWidget;
using vemo::kairon::pilot_deck::TCPLidar;
using vemo::kairon::pilot_deck::test::screenshotPath;

int pinSoftwareDriver(dl_phdr_info* info, size_t, void*)
{
    const std::string name = info->dlpi_name ? info->dlpi_name : "";
    const std::string driver = "/swrast_dri.so";
    if (name.size() > driver.size() && name.compare(name.size() - driver.size(), driver.size(), driver) == 0)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

// Mesa's software driver keeps two blocks of its own (a parent and child of
// its allocator) in its globals and is unloaded when Qt closes the display;
// unloaded, it leaves them unreachable, and from a module LeakSanitizer can no
// longer name, so no suppression can match them. Kept loaded, they stay
// reachable; everything of the scenes is still checked.
class SceneTest : public testing::Test {
protected:
    void TearDown() override { dl_iterate_phdr(&pinSoftwareDriver, nullptr); }
};

QString textOf(QQuickWindow& window, const char* name)
{
    QObject* item = window.findChild<QObject*>(name);
    return item ? item->property("text").toString() : QStringLiteral("(missing)");
}

QVariant propertyOf(QQuickWindow& window, const char* name, const char* property)
{
    QObject* item = window.findChild<QObject*>(name);
    return item ? item->property(property) : QVariant();
}

void spin(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool spinUntil(const std::function<bool()>& condition, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Shows the widget at this size and waits until its scene window is on screen.
bool shownWithScene(QWidget& widget, const QSize& size, QQuickWindow* window)
{
    widget.resize(size);
    widget.show();
    return window && pilotdeck::test::waitExposed(&widget)
        && spinUntil([window] { return window->isExposed(); }, pilotdeck::test::exposeDeadlineMs);
}

void wheel(QQuickWindow& window, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF centre(window.width() / 2.0, window.height() / 2.0);
    QWheelEvent event(centre, window.mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &event);
}

// The widget with its embedded scene drawn in, as a person sees it.
void saveComposed(QWidget& widget, QWidget& container, QQuickWindow& window, const QString& name)
{
    QImage image = widget.grab().toImage();
    QPainter painter(&image);
    painter.drawImage(container.mapTo(&widget, QPoint(0, 0)), window.grabWindow());
    painter.end();
    EXPECT_TRUE(image.save(screenshotPath(name + ".png")));
}

// An office seen from the lidar: walls of an 8 m by 5 m room, a pillar and a
// cabinet, and a door that opens into the corridor.
std::vector<kx::applet::kxlidar::drv::ScanSample> officeRevolution(uint32_t count)
{
    const double pi = 3.14159265358979323846;
    const double lidarX = 1.2;
    const double lidarY = -0.6;
    std::vector<kx::applet::kxlidar::drv::ScanSample> samples;
    for (uint32_t i = 0; i < count; ++i) {
        const double degrees = 360.0 * i / count;
        const double a = (degrees - 90) * pi / 180.0;
        const double dx = std::cos(a);
        const double dy = std::sin(a);
        double distance = 1e9;
        const auto wall = [&](double t) {
            if (t > 0) distance = std::min(distance, t);
        };
        if (dx > 0) wall((4.0 - lidarX) / dx);
        if (dx < 0) wall((-4.0 - lidarX) / dx);
        if (dy > 0) wall((2.5 - lidarY) / dy);
        if (dy < 0) wall((-2.5 - lidarY) / dy);
        // Door in the right wall, 0.9 m wide, to a corridor 3 m deep.
        const double hitY = lidarY + dy * distance;
        if (dx > 0 && std::fabs(distance - (4.0 - lidarX) / dx) < 1e-9 && hitY > 0.4 && hitY < 1.3)
            distance = (7.0 - lidarX) / dx;
        // A pillar of 0.25 m radius.
        const double px = -1.5 - lidarX;
        const double py = 1.0 - lidarY;
        const double along = px * dx + py * dy;
        const double off = px * dy - py * dx;
        if (along > 0 && std::fabs(off) < 0.25) distance = std::min(distance, along - std::sqrt(0.0625 - off * off));
        // A cabinet along the lower wall.
        if (dy > 0) {
            const double t = (2.1 - lidarY) / dy;
            const double x = lidarX + dx * t;
            if (x > -3.5 && x < -2.0) distance = std::min(distance, t);
        }
        kx::applet::kxlidar::drv::ScanSample sample{};
        sample.angle = static_cast<uint16_t>(degrees * 16384.0 / 90.0);
        const double noisy = distance * 1000.0 * (1.0 + 0.004 * std::sin(i * 12.9898));
        sample.distance = i % 37 == 5 ? 0 : static_cast<uint32_t>(noisy * 4);
        sample.quality = 0x3C;
        samples.push_back(sample);
    }
    return samples;
}

// The stream is in the standard format, so the lidar starts in the standard mode.
pilotdeck::test::FakeLidarProfile standardProfile()
{
    pilotdeck::test::FakeLidarProfile profile;
    profile.typicalMode = 0;
    return profile;
}

// A probed TCP lidar on the fake lidar, which streams an office.
struct OfficeLidar {
    OfficeLidar(uint32_t samples, uint32_t revolutions)
    {
        fake->load(standardProfile());
        fake->setScan(0x81, officeRevolution(samples), revolutions);
    }
    ~OfficeLidar() { lidar->disconnect(); }

    std::unique_ptr<FakeLidar> fake = FakeLidar::onTcp();
    boost::shared_ptr<pilotdeck::test::ThreadTaskHost> host = boost::make_shared<pilotdeck::test::ThreadTaskHost>();
    boost::shared_ptr<TCPLidar> lidar = boost::make_shared<TCPLidar>(fake->port(), "127.0.0.1", host);
};

TEST_F(SceneTest, scan_view_texts_wheel_limits_and_the_blinking_disconnect_picture)
{
    const auto lidar = boost::make_shared<ScriptedLidar>();
    lidar->status = ILidar::statusConnected;
    ScanViewWidget view(nullptr, lidar);
    QQuickWindow* window = view.sceneWindow();
    ASSERT_TRUE(shownWithScene(view, QSize(800, 600), window));

    EXPECT_EQ(textOf(*window, "sampleRateText"), "0k");
    emit view.notifier()->scanSpeedChanged(10.0f);
    EXPECT_EQ(textOf(*window, "speedText"), "10.00 Hz (600 rpm)");
    emit view.notifier()->lidarStartScan(250);
    EXPECT_EQ(textOf(*window, "sampleRateText"), "4K");
    emit view.notifier()->lidarStopScan();
    EXPECT_EQ(textOf(*window, "sampleRateText"), "0K");

    EXPECT_EQ(propertyOf(*window, "polar", "range").toDouble(), 12000.0) << "the typical range of 12 m";
    wheel(*window, 120);
    EXPECT_EQ(propertyOf(*window, "polar", "range").toDouble(), 12120.0);
    emit view.notifier()->setRange(1500);
    wheel(*window, -120, Qt::ControlModifier);
    EXPECT_EQ(propertyOf(*window, "polar", "range").toDouble(), 1000.0);
    emit view.notifier()->setRange(99500);
    wheel(*window, 120);
    wheel(*window, 120);
    EXPECT_EQ(propertyOf(*window, "polar", "range").toDouble(), 99740.0);
    wheel(*window, 120, Qt::ControlModifier);
    EXPECT_EQ(propertyOf(*window, "polar", "range").toDouble(), 100000.0);

    lidar->setStatus(ILidar::statusDisconnected);
    EXPECT_TRUE(propertyOf(*window, "blinkTimer", "running").toBool());
    // Sampled every 100 ms until it has changed three times: a change about
    // every 500 ms, never faster. A loaded machine delays the blink timer, so
    // the wait has a generous deadline and no lower bound on the pace.
    int changes = 0;
    bool last = propertyOf(*window, "disconnectPicture", "visible").toBool();
    QElapsedTimer sampling;
    sampling.start();
    while (changes < 3 && sampling.elapsed() < 15000) {
        spin(100);
        const bool shown = propertyOf(*window, "disconnectPicture", "visible").toBool();
        changes += shown != last;
        last = shown;
    }
    EXPECT_GE(changes, 3);
    EXPECT_LE(changes, sampling.elapsed() / 500 + 1);
    lidar->setStatus(ILidar::statusConnected);
    EXPECT_FALSE(propertyOf(*window, "blinkTimer", "running").toBool());
    EXPECT_FALSE(propertyOf(*window, "disconnectPicture", "visible").toBool());
}

TEST_F(SceneTest, scan_view_screenshot_of_a_lidar_on_the_fake_lidar_scanning_an_office)
{
    OfficeLidar office(1440, 200);
    const auto& lidar = office.lidar;
    ASSERT_TRUE(lidar->probe());
    {
        ScanViewWidget view(nullptr, lidar);
        QQuickWindow* window = view.sceneWindow();
        ASSERT_TRUE(shownWithScene(view, QSize(1280, 800), window));
        view.onStartScan_();
        ASSERT_TRUE(spinUntil([&] { return lidar->getScanPoints().size() > 1000; }))
            << "status " << lidar->getStatus() << ", points " << lidar->getScanPoints().size();
        emit view.notifier()->setRange(10000);
        // The mouse over a wall point: its angle and distance show top left.
        QTest::mouseMove(window, QPoint(window->width() * 3 / 4, window->height() / 3));
        ASSERT_TRUE(spinUntil([&] { return textOf(*window, "infoText").startsWith("A: "); }));
        ASSERT_TRUE(spinUntil([&] { return textOf(*window, "speedText").endsWith("rpm)"); }));
        EXPECT_TRUE(view.button("Stop Scan")->isEnabled());
        EXPECT_FALSE(view.button("Start Scan")->isEnabled());
        spin(300);
        saveComposed(view, *view.sceneContainer(), *window, "framegrabber_scan_view");
        view.onStopScan_();
    }
}

TEST_F(SceneTest, scan_view_screenshot_of_the_simulated_lidar_in_the_fake_robots_room)
{
    pilotdeck::test::SimulatedLidar simulated(*pilotdeck::test::fakeLidarModel("B1"), 0);
    const auto lidar = boost::make_shared<TCPLidar>(simulated.tcpPort(), "127.0.0.1",
                                                    boost::make_shared<pilotdeck::test::ThreadTaskHost>());
    ASSERT_TRUE(lidar->probe());
    {
        ScanViewWidget view(nullptr, lidar);
        QQuickWindow* window = view.sceneWindow();
        ASSERT_TRUE(shownWithScene(view, QSize(1280, 800), window));
        view.onStartScan_();
        ASSERT_TRUE(spinUntil([&] { return lidar->getScanPoints().size() == 800; }))
            << "status " << lidar->getStatus() << ", points " << lidar->getScanPoints().size();
        // The room's far wall, 6 m east, inside the outer ring.
        emit view.notifier()->setRange(8000);
        ASSERT_TRUE(spinUntil([&] { return textOf(*window, "speedText").endsWith("rpm)"); }));
        spin(300);
        saveComposed(view, *view.sceneContainer(), *window, "framegrabber_scan_view_simulated_room");
        view.onStopScan_();
    }
    lidar->disconnect();
}

TEST_F(SceneTest, motor_gauge_hz_and_rpm_switch_and_the_square_area)
{
    const auto lidar = boost::make_shared<ScriptedLidar>();
    lidar->status = ILidar::statusScanning;
    SetLidarFreqWidget widget(nullptr, lidar);
    QQuickWindow* window = widget.gaugeWindow();
    ASSERT_TRUE(shownWithScene(widget, QSize(300, 500), window));
    ASSERT_TRUE(spinUntil([&] { return window->findChild<QQuickItem*>("gaugeUnitText") != nullptr; }));

    emit widget.notifier()->scanSpeedChanged(10.0f);
    EXPECT_EQ(propertyOf(*window, "gauge", "value").toDouble(), 10.0);
    EXPECT_EQ(propertyOf(*window, "gauge", "maximumValue").toDouble(), 30.0);
    EXPECT_EQ(textOf(*window, "gaugeUnitText"), "Hz");
    const auto clickUnit = [&] {
        auto* unit = window->findChild<QQuickItem*>("gaugeUnitText");
        const QPointF centre = unit->mapToScene(QPointF(unit->width() / 2, unit->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    };
    clickUnit();
    EXPECT_EQ(textOf(*window, "gaugeUnitText"), "rpm");
    emit widget.notifier()->scanSpeedChanged(10.0f);
    EXPECT_EQ(propertyOf(*window, "gauge", "value").toDouble(), 600.0);
    EXPECT_EQ(propertyOf(*window, "gauge", "maximumValue").toDouble(), 2000.0);
    clickUnit();
    EXPECT_EQ(textOf(*window, "gaugeUnitText"), "Hz");

    widget.resize(420, 640);
    QApplication::processEvents();
    EXPECT_EQ(widget.gaugeContainer()->height(), widget.gaugeContainer()->width());
    EXPECT_GT(widget.gaugeContainer()->width(), 300);
}

TEST_F(SceneTest, motor_gauge_screenshot_of_the_gauge_of_a_lidar_on_the_fake_lidar)
{
    OfficeLidar office(360, 400);
    const auto& lidar = office.lidar;
    ASSERT_TRUE(lidar->probe());
    ASSERT_TRUE(lidar->connect());
    lidar->startScan();
    ASSERT_TRUE(pilotdeck::test::eventually([&] { return lidar->getScanFrequency() > 0; }));
    {
        SetLidarFreqWidget widget(nullptr, lidar);
        QQuickWindow* window = widget.gaugeWindow();
        ASSERT_TRUE(shownWithScene(widget, QSize(320, 420), window));
        ASSERT_TRUE(spinUntil([&] { return propertyOf(*window, "gauge", "value").toDouble() > 0; }));
        spin(300);
        saveComposed(widget, *widget.gaugeContainer(), *window, "framegrabber_motor_gauge");
    }
    lidar->stopScan();
}

} // namespace
