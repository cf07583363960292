// Selection in the started Chinese program's live view as the operator meets
// it: the simulated robot connected, the view turned, tilted, or both by
// plain left drags of the real pointer, then the robot's track, a wall, a
// forbidden area and a POI clicked and banded where the view draws them, the
// lines and the area also dragged along. What the selection holds and
// enables is read back.
#include "small_screen_fixture.h"

#include "plugin_sweep.h"

#include "commands/menu_button.h"
#include "context/application_context.h"
#include "features/artifact_provider/rectangle_area.h"
#include "host_api/commands/i_command.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/workspace/i_workspace.h"
#include "main/find_service.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "program/desktop.h"
#include "robots/robot_manager.h"
#include "scene/irr_scene_node_animator_for_camera.h"
#include "scene/irr_visual_front_end_impl.h"
#include "support/app/schedule_deadline.h"
#include "support/app/x_geometry.h"
#include "support/simulated_robot/simulated_robot.h"
#include "views/nrvn_main_frm_map_view.h"

#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace schedule = pilotdeck::test::schedule;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using robot_platforms::kairon::gui::NrvnMainFrmMapView;

// The usage as a plain int, the form in which getRectangleAreas and areaItemsOfKind are called
// below; addRectangleArea gets the enumerator itself.
constexpr int turnedViewForbiddenUsage = static_cast<int>(ArtifactUsage::ForbiddenArea);
// Bounds a hang only.
constexpr int turnedViewInputDeadlineMs = 20000;

// Null when the service found is not a RobotManager, since the cast is a dynamic one.
boost::shared_ptr<RobotManager> turnedViewRobots()
{
    return boost::dynamic_pointer_cast<RobotManager>(
        context::getApplicationContext()->findServiceByType(typeid(IRobotManager)));
}

// Null until a robot is selected, so the waits can poll it from the start. Each call looks the
// robot up again instead of keeping a pointer across polls.
IRobotData* turnedViewData()
{
    const auto manager = turnedViewRobots();
    const auto robot = manager ? manager->getSelectedRobot() : nullptr;
    return robot ? robot->getRobotData() : nullptr;
}

// The first view that is both shown and has its front end, null while there is none. The front end
// is required because the camera and the projection of map points are both reached through it.
NrvnMainFrmMapView* liveMapView(NrvnPilotDeckMainWindow& window)
{
    for (NrvnMainFrmMapView* view : window.findChildren<NrvnMainFrmMapView*>())
        if (view->isVisible() && view->frontEnd()) return view;
    return nullptr;
}

constexpr const char* moveTrackCommand = "pilotdeck.plugin.virtualtrack.command_movetrack";

// The ribbon's button of the command, as the operator sees it.
bool ribbonEnabled(NrvnPilotDeckMainWindow& window, const char* commandId)
{
    // The first button with this id decides; without one the answer is false. This is the button's
    // own state, which can trail the command's until the ribbon is refreshed.
    for (MenuButton* button : window.topMenuWidget()->findChildren<MenuButton*>())
        if (button->commandId() == commandId) return button->isEnabled();
    return false;
}

// Asks the command itself, not its button, so no ribbon refresh is needed first. A command that is
// not found counts as disabled.
bool enabled(const char* commandId)
{
    const auto command = commandById(commandId);
    return command && command->isEnabled();
}

// The real pointer over the live view, each gesture waited for until the view
// has had its release, and where the engine draws a point of the map.
class LiveViewPointer : public QObject {
public:
    // The view's screen position is read once, here, so the view must stay where it is for as long
    // as this object is used.
    explicit LiveViewPointer(NrvnMainFrmMapView& view) : view_(view), origin_(xGeometry(view).topLeft())
    {
        view.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Counted before the view handles the event, and false lets it through to the view. The
        // waits read the counts between rounds of event processing, so by then the view has
        // handled it too.
        ++seen_[event->type()];
        return false;
    }
    // In steps, as a hand moves: one xdotool run for the whole gesture.
    bool drag(QPoint from, QPoint to)
    {
        QStringList steps = moveTo(from);
        steps << "mousedown" << "1";
        // Multiplying before dividing makes the fourth step land exactly on the end: from (100,
        // 100) to (140, 120) the pointer passes (110, 105), (120, 110) and (130, 115).
        for (int step = 1; step <= 4; ++step) steps << moveTo(from + (to - from) * step / 4);
        steps << "mouseup" << "1";
        return handled(steps);
    }
    bool click(QPoint at) { return handled(moveTo(at) << "click" << "1"); }
    // A drag that turns the view. The camera turns at its frames, by where
    // the pointer is then, so each step is drawn before the next: the view
    // turns by the whole drag however loaded the machine is.
    bool turn(QPoint from, QPoint to)
    {
        if (!stepped(moveTo(from) << "mousedown" << "1", QEvent::MouseButtonPress)) return false;
        // Each quarter has to move the pointer by at least a pixel, or no move event comes and the
        // wait runs to its deadline. The shortest drag in the table, 60 pixels, gives steps of 15.
        for (int step = 1; step <= 4; ++step)
            if (!stepped(moveTo(from + (to - from) * step / 4), QEvent::MouseMove)) return false;
        return stepped({"mouseup", "1"}, QEvent::MouseButtonRelease);
    }
    // The map point at the height the layers draw it, in widget pixels.
    QPoint drawn(float x, float y, float height) const
    {
        // The scene has its height on the second axis, so the map's y goes in third. The answer
        // depends on the camera, so ask only after the frames that follow a turn.
        const irr::core::position2di at = view_.frontEnd()->sceneManager()->getSceneCollisionManager()
                                              ->getScreenCoordinatesFrom3DPosition({x, height, y});
        // The engine answers in device pixels, Qt's widgets count in logical ones: at a ratio of
        // 2, (300, 200) becomes (150, 100).
        const qreal ratio = view_.devicePixelRatioF();
        return QPoint(qRound(at.X / ratio), qRound(at.Y / ratio));
    }
    // Draws at once instead of waiting for the view's own timing, so that a camera change or a
    // gesture has taken effect before anything is projected or read back.
    void frames()
    {
        for (int i = 0; i < 3; ++i) view_.renderFrame();
    }

private:
    QStringList moveTo(QPoint at) const
    {
        const QPoint screen = origin_ + at;
        return {"mousemove", QString::number(screen.x()), QString::number(screen.y())};
    }
    // Both a click and a drag end with the release, so once it is seen the moves and the press
    // before it have arrived as well.
    bool handled(const QStringList& gesture) { return stepped(gesture, QEvent::MouseButtonRelease); }
    // The gesture, once the view has had its last event of that type.
    bool stepped(const QStringList& gesture, QEvent::Type last)
    {
        // Read before the gesture starts, so an event that arrives early still counts as new.
        const int before = seen_[last];
        if (!xdotool(gesture)) return false;
        const bool seen = QTest::qWaitFor([&] { return seen_[last] > before; }, turnedViewInputDeadlineMs);
        frames();
        return seen;
    }

    NrvnMainFrmMapView& view_;
    const QPoint origin_;
    std::map<int, int> seen_;  // events the view had, by type
};

// What the operator selects, where it lies and what its selection shows.
struct TurnedViewTarget {
    const char* name;
    const char* selectCommand;
    core::OrientedRect drawnAs;  // a line's centre line with no width, the area, or a POI's place
    float height;                // the top of what its layer draws, metres
    // Asked right after each gesture. It must hold for this one item alone, not merely for some
    // selection.
    std::function<bool()> selected;
    // Exact comparison is enough, because the POI's entry repeats the same two values as start and
    // end. It also keeps a zero length out of the division that finds the area's sides.
    bool point() const { return drawnAs.startX == drawnAs.endX && drawnAs.startY == drawnAs.endY; }
};

// A POI's icon stands on its place, about this high.
constexpr int poiIconPixels = 24;

struct TurnedView {
    const char* name;
    QPoint dragBy;  // of the plain left drag across the view's middle, pixels
};

// The order matters: entries 3, 8 and 10 are picked by index for the pictures, and the index goes
// into the file name. Each drag is centred on the view, so the widest, 700 pixels, needs 350 on
// either side of the middle.
const TurnedView turnedViews[] = {
    {"turned a little", {100, 0}},
    {"turned back an eighth", {-230, 0}},
    {"turned most of a quarter", {400, 0}},
    {"turned far", {-700, 0}},
    {"tilted a little", {0, -60}},
    {"tilted a third", {0, -110}},
    {"tilted low", {0, -170}},
    {"tilted over the top", {0, 60}},
    {"turned and tilted", {150, -150}},
    {"turned back and tilted over", {-200, 100}},
    {"turned far and tilted", {300, -100}},
    {"turned back and tilted a little", {-120, -60}},
    {"turned a little and tilted low", {60, -190}},
};

class TurnedViewSelectionZhTest : public SmallScreenTest {};

// Each gesture adds one row to expected and one to seen, and the two are compared after the run.
// Thirteen views with three gestures each for track, wall and area and two for the POI make 143
// rows. A view that could not be turned adds a row to seen only, which fails the test with its
// reason.
TEST_F(TurnedViewSelectionZhTest, a_click_and_a_band_select_the_track_a_wall_an_area_and_a_poi_where_they_are_drawn)
{
    runOnceInChinese();
    // A fatal assertion inside a helper ends only that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(linkShippedPlugins(hooks.dataFolder + "/plugins"), 0);
    pilotdeck::test::SimulatedRobot robot(0, "SIM-TURNED-VIEW");
    std::vector<std::string> seen;
    std::vector<std::string> expected;
    std::vector<std::string> pictures;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        // Posted to the event loop, so the long sequence of waits and gestures starts after the
        // hook has returned.
        QTimer::singleShot(0, &window, [&] {
            const auto manager = turnedViewRobots();
            manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
            // Waits for what is later used without a further check: a first track, a first wall
            // and the live view.
            const bool connected = QTest::qWaitFor(
                [&] {
                    const IRobotData* data = turnedViewData();
                    return data && !data->getVirtualTracks().empty() && !data->getVirtualWalls().empty() &&
                           liveMapView(window) != nullptr;
                },
                schedule::deadlineMs(schedule::connectedAndPolled({"map"})));
            RectangleArea strip;
            strip.usage = ArtifactUsage::ForbiddenArea;
            // A strip along y = -1 from x = -3 to x = -1, reaching 0.3 to either side: 2 long and
            // 0.6 wide.
            strip.rect = core::OrientedRect(-3, -1, -1, -1, 0.3f);
            if (connected) manager->getSelectedRobot()->getController()->addRectangleArea(strip.usage, strip);
            // Waits until the area comes back in the robot's data, because the selection is
            // compared by the id found there, not with the strip as sent.
            const bool areaShown = connected && QTest::qWaitFor(
                                                    [] {
                                                        return !turnedViewData()
                                                                    ->getRectangleAreas(turnedViewForbiddenUsage)
                                                                    .empty();
                                                    },
                                                    schedule::deadlineMs(schedule::polledOnce("map")));
            if (!areaShown) {
                // This row is never in expected, so it makes the test fail and names the reason;
                // closing the window lets the run end.
                seen.push_back(connected ? "the area never came" : "the robot's view never came");
                window.close();
                return;
            }
            const IRobotData& data = *turnedViewData();
            // Copies, so the ids and places compared below stay the same while the robot's data
            // goes on being polled.
            const core::Line track = data.getVirtualTracks().front();
            const core::Line wall = data.getVirtualWalls().front();
            const RectangleArea area = data.getRectangleAreas(turnedViewForbiddenUsage).front();
            const core::Pose reception = data.getPois().at("Reception").pose;
            const auto workspace = findService<IWorkspace>(*context::getApplicationContext());
            // Exactly one line with the right id: a gesture that also catches a neighbour counts
            // as a miss. The targets below use kind 2 for tracks and 1 for walls.
            const auto onlySelected = [&](int kind, const core::Line& line) {
                const auto lines = workspace->selectionOfKind(kind);
                return lines.size() == 1 && lines.front().id == line.id;
            };
            // Track, wall and area must be the sole selection and also enable their move or edit
            // command; for the POI only its move command is asked. The lines get a half width of
            // 0, so their outline falls together with their centre line.
            const TurnedViewTarget targets[] = {
                {"track", "pilotdeck.plugin.virtualtrack.command_selecttrack",
                 core::OrientedRect(track.startX, track.startY, track.endX, track.endY, 0), 0.015f,
                 [&] { return onlySelected(2, track) && enabled(moveTrackCommand); }},
                {"wall", "com.norvane.kairon.pilot_deck.command_selectwall",
                 core::OrientedRect(wall.startX, wall.startY, wall.endX, wall.endY, 0), 0.04f,
                 [&] { return onlySelected(1, wall) && enabled("com.norvane.kairon.pilot_deck.command_movewall"); }},
                {"area", "pilotdeck.plugin.forbidden_area.command_selectforbiddenarea", area.rect, 0.05f,
                 [&] {
                     std::vector<RectangleArea> items;
                     workspace->areaItemsOfKind(turnedViewForbiddenUsage, items);
                     return items.size() == 1 && items.front().id == area.id &&
                            enabled("pilotdeck.plugin.forbidden_area.command_editforbiddenarea");
                 }},
                {"POI Reception", "pilotdeck.plugin.poi.select_poi", core::OrientedRect(reception.x, reception.y,
                 reception.x, reception.y, 0), 0, [] { return enabled("pilotdeck.plugin.poi.move_poi"); }},
            };

            NrvnMainFrmMapView& view = *liveMapView(window);
            auto* camera = view.frontEnd()->cameraAnimator();
            LiveViewPointer pointer(view);
            // The ribbon's track tab in sight, for the pictures to show its Move Track.
            QTabWidget* ribbon = window.topMenuWidget();
            for (int tab = 0; tab < ribbon->count(); ++tab)
                if (ribbon->tabText(tab) == "虚拟轨道") ribbon->setCurrentIndex(tab);
            // Kept so that every view is turned from the same camera angles; otherwise the drags
            // would add up from one entry to the next.
            const float openingYaw = camera->targetYaw();
            const float openingPitch = camera->targetPitch();
            const QPoint middle(view.width() / 2, view.height() / 2);
            for (const TurnedView& turned : turnedViews) {
                // Leaves the select command of the previous gesture, so that the next left drag is
                // a plain one that turns the view.
                workspace->resetWorkmodes();
                camera->setYaw(openingYaw, false);
                camera->setPitch(openingPitch, false);
                pointer.frames();
                // For a drag of (-230, 0) the pointer goes from 115 right of the middle to 115
                // left of it.
                if (!pointer.turn(middle - turned.dragBy / 2, middle + turned.dragBy / 2)) {
                    seen.push_back(std::string(turned.name) + ": the turning drag never reached the view");
                    continue;
                }
                // A drag that arrived without moving the camera would only repeat the opening view
                // under another name.
                if (camera->targetYaw() == openingYaw && camera->targetPitch() == openingPitch) {
                    seen.push_back(std::string(turned.name) + ": the drag left the view as it opened");
                    continue;
                }
                for (const TurnedViewTarget& target : targets) {
                    const core::OrientedRect& rect = target.drawnAs;
                    const QPoint start = pointer.drawn(rect.startX, rect.startY, target.height);
                    const QPoint end = pointer.drawn(rect.endX, rect.endY, target.height);
                    // One-pixel rectangles, because Qt's union ignores null ones. The union also
                    // comes out right whichever end is drawn further left or higher up.
                    QRect around = QRect(start, QSize(1, 1)) | QRect(end, QSize(1, 1));
                    QPoint middleOfIt = pointer.drawn((rect.startX + rect.endX) / 2, (rect.startY + rect.endY) / 2,
                                                      target.height);
                    if (target.point()) {
                        // The icon stands above its place: drawn at (500, 300) it spans x 488 to
                        // 512 and y 276 to 300, and the click goes to (500, 288).
                        around.adjust(-poiIconPixels / 2, -poiIconPixels, poiIconPixels / 2, 0);
                        middleOfIt -= QPoint(0, poiIconPixels / 2);
                    } else {
                        // The sides lie at right angles to the centre line. For the strip, (2, 0)
                        // with length 2 gives an offset of (0, 0.3), so its corners have y = -0.7
                        // and y = -1.3. Each corner is projected on its own, since a turned or
                        // tilted view does not keep the rectangle's shape.
                        const float ux = rect.endX - rect.startX, uy = rect.endY - rect.startY;
                        const float length = std::hypot(ux, uy);
                        const float nx = -uy / length * rect.halfWidth, ny = ux / length * rect.halfWidth;
                        for (const float side : {1.0f, -1.0f}) {
                            around |= QRect(
                                pointer.drawn(rect.startX + side * nx, rect.startY + side * ny, target.height),
                                QSize(1, 1));
                            around |= QRect(pointer.drawn(rect.endX + side * nx, rect.endY + side * ny, target.height),
                                            QSize(1, 1));
                        }
                    }
                    // Room for the band to start and end clear of what is drawn; the POI's box
                    // above grows to x 476 to 524 and y 264 to 312.
                    around.adjust(-12, -12, 12, 12);
                    std::vector<std::pair<const char*, std::function<bool()>>> gestures = {
                        {"a click on it", [&] { return pointer.click(middleOfIt); }},
                        {"a band around it", [&] { return pointer.drag(around.topLeft(), around.bottomRight()); }},
                    };
                    // Left out for a POI, whose start and end are the same pixel.
                    if (!target.point()) gestures.emplace_back("a drag along it", [&] { return pointer.drag(start, end); });
                    for (const auto& [gesture, made] : gestures) {
                        const std::string row = std::string(turned.name) + ", the " + target.name + " by " + gesture;
                        // Entered before the gesture is tried, so a gesture that cannot be made
                        // still counts as a missing selection.
                        expected.push_back(row + ": selected");
                        workspace->resetWorkmodes();
                        commandById(target.selectCommand)->execute(nullptr);
                        // Tested with the whole band even for a click, as a corner outside the
                        // view would put the press or release on something else.
                        if (!view.rect().contains(around)) {
                            seen.push_back(row + ": drawn outside the view");
                        } else if (!made()) {
                            seen.push_back(row + ": the gesture never reached the view");
                        } else {
                            seen.push_back(row + (target.selected() ? ": selected" : ": nothing selected"));
                        }
                        // The loop runs over references into the table, so comparing addresses
                        // tells which entry this is.
                        const bool pictured = std::string(gesture) == "a band around it" &&
                                              (&turned == &turnedViews[3] || &turned == &turnedViews[8] ||
                                               &turned == &turnedViews[10]);
                        if (pictured && std::string(target.name) == "track") {
                            // The ribbon shows the selection at the program's next frame tick.
                            (void)QTest::qWaitFor([&] { return ribbonEnabled(window, moveTrackCommand); },
                                                  turnedViewInputDeadlineMs);
                            // The view and the ribbon are both drawn afresh before the screen is
                            // saved, so the picture shows the same selection in each. It is taken
                            // even if the button never became enabled.
                            pointer.frames();
                            ribbon->repaint();
                            const QRect shown = xGeometry(window);
                            pictures.push_back(
                                saveScreen(QString("turned_view_selection_zh_%1").arg(&turned - turnedViews), shown)
                                    .toStdString());
                        }
                    }
                }
            }
            workspace->resetWorkmodes();
            window.close();
        });
    };
    EXPECT_EQ(run(), 0);
    std::string missed;
    // Only rows ending in ": selected" are expected, so this lists every failure in its own words,
    // such as a wall's click with ": nothing selected".
    for (const std::string& row : seen)
        if (std::find(expected.begin(), expected.end(), row) == expected.end()) missed += "\n  " + row;
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_TRUE(missed.empty()) << "not as the operator sees it:" << missed;
    EXPECT_THAT(pictures, testing::Each(testing::Not(testing::IsEmpty())));
    // Each also accepts an empty list, so the count is what proves that all three pictures were
    // taken.
    EXPECT_EQ(pictures.size(), 3u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
