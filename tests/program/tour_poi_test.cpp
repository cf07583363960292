// The tour of the points-of-interest plug-in: a POI created at the robot's
// position, renamed and removed through the POI manager's row menu, each step
// seen in the robot's own list. Pictures: e2e_tour_poi_*.png.
#include "program/tour_fixture.h"

#include "core/location.h"
#include "core/pi.h"
#include "core/pose_entry.h"
#include "features/motion_planner/move_options.h"
#include "robot_platforms/detail/objects/move_action_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;
using core::PoseEntryMap;

const QString createdName = "0 tour stop";
const QString editedName = "0 tour stop, edited";

std::string displayName(const core::PoseEntry& entry)
{
    const auto found = entry.metadata.find("display_name");
    return found == entry.metadata.end() ? std::string() : found->second;
}

// The id of the robot's POI of that display name, or empty.
std::string idNamed(const PoseEntryMap& pois, const QString& name)
{
    for (const auto& [id, entry] : pois)
        if (displayName(entry) == name.toStdString()) return id;
    return {};
}

// The robot's own action states.
constexpr int finished = 2;
// The heading the robot stands at when the POI is created, in radians.
constexpr double facing = 2.5;

class TourPoi : public TourFixture {
protected:
    // Sends the robot to the point and the heading over the test's own
    // connection and waits till it stands there, where it stays a while before
    // its lap goes on.
    std::optional<core::Pose> parkAt(double x, double y, double yaw)
    {
        using robot_platforms::detail::objects::MoveActionInfo;
        features::motion_planner::MoveOptions options;
        options.yaw = yaw;
        const auto sent = robotSide().ask<MoveActionInfo>([&](auto done) {
            robotSide().client().moveTo({core::Location{x, y, 0}}, options, done);
        });
        const auto ended = robotSide().waitFor<core::ActionStatus>(
            [&](auto done) { robotSide().client().getActionStatus(sent.id, done); },
            [](core::ActionStatus status) { return static_cast<int>(status) == finished; });
        if (!ended) return std::nullopt;
        return robotSide().ask<core::Pose>([&](auto done) { robotSide().client().getPose(done); });
    }

    std::optional<PoseEntryMap> waitForPois(const std::function<bool(const PoseEntryMap&)>& passes)
    {
        return robotSide().waitFor<PoseEntryMap>([&](auto done) { robotSide().client().getPois(done); }, passes);
    }

    // The POI Info dialog with the display name typed over, accepted.
    void fillInfoDialog(const QStringList& before, const QString& name, const QString& step)
    {
        const auto dialog = waitForNewWindow(before, 20s);
        ASSERT_TRUE(dialog) << shoot(step + "_no_dialog").toStdString();
        ASSERT_NO_FATAL_FAILURE(fillField(withObjectName("lnedtDisplayName", "POI Info"), name, "Display Name"));
        shoot(step + "_dialog", dialog->geometry);
        pressKeys({"Return"});
        ASSERT_TRUE(waitUntilGone("POI Info")) << shoot(step + "_dialog_stays").toStdString();
    }

    // The menu of the manager's top row, opened with the right button, once it
    // lists the robot's `rows` POIs: the tour's names begin with "0", so its POI
    // sorts above the robot's own. The program lists a POI the robot holds once
    // the robot's next update reaches it.
    void openTopRowMenu(std::size_t rows) const
    {
        const QRect view = liveView();
        ASSERT_FALSE(view.isEmpty()) << shoot("poi_no_view").toStdString();
        // The docks' column, left of the live view.
        const QRect column(mainWindow.geometry.topLeft(), QPoint(view.left() - 1, mainWindow.geometry.bottom()));
        QVector<QRect> icons;
        QRect named;
        waitUntil([&] {
            const QImage picture = grabScreen(column);
            icons = patchesNear(picture, poiBlue, 12, 30);
            named = QRect();
            if (static_cast<std::size_t>(icons.size()) != rows) return false;
            for (const QRect& icon : icons)
                if (nameText(picture, icon) > 0 && (named.isNull() || icon.top() < named.top())) named = icon;
            return !named.isNull();
        });
        ASSERT_FALSE(icons.isEmpty()) << saveScreen("e2e_tour_poi_no_rows").toStdString();
        ASSERT_FALSE(named.isNull()) << saveScreen("e2e_tour_poi_no_named_row").toStdString();
        click(column.topLeft() + named.center() + QPoint(60, 0), 3);
    }

    // Light pixels right of a row's icon: its name.
    static int nameText(const QImage& picture, const QRect& icon)
    {
        if (icon.isNull()) return 0;
        return textPixels(picture.copy(QRect(icon.topRight() + QPoint(4, 0), QSize(156, icon.height()))));
    }
};

TEST_F(TourPoi, CreatesRenamesAndRemovesAPoiThatTheRobotListsEachTime)
{
    // The robot stands still clear of its own POIs, so its position is one
    // point, and faces a way that neither no heading, nor its negation, nor
    // its mirror image matches.
    const auto standing = parkAt(0, 2, facing);
    ASSERT_TRUE(standing) << robotSide().lastError() << " " << shoot("poi_not_parked").toStdString();
    ASSERT_NEAR(standing->yaw, facing, 1e-6) << "the robot did not turn where it was sent";
    const PoseEntryMap own = robotSide().ask<PoseEntryMap>([&](auto done) { robotSide().client().getPois(done); });
    QStringList before = visibleWindows();
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("POI", 2));  // Create POI by Current Position
    ASSERT_NO_FATAL_FAILURE(fillInfoDialog(before, createdName, "poi_create"));
    const auto created = waitForPois([](const PoseEntryMap& pois) { return !idNamed(pois, createdName).empty(); });
    ASSERT_TRUE(created) << robotSide().lastError() << " " << shoot("poi_not_created").toStdString();
    const std::string id = idNamed(*created, createdName);
    const core::Pose at = created->at(id).pose;
    EXPECT_NEAR(at.x, standing->x, 1e-6) << "the POI is not where the robot stands";
    EXPECT_NEAR(at.y, standing->y, 1e-6) << "the POI is not where the robot stands";
    EXPECT_NEAR(std::remainder(at.yaw - facing, 2 * core::pi), 0, 1e-6) << "the POI does not face the robot's way";
    shoot("poi_created");

    ASSERT_NO_FATAL_FAILURE(pressRobotButton("POI", 0));  // the POI manager
    ASSERT_NO_FATAL_FAILURE(openTopRowMenu(created->size()));
    shoot("poi_row_menu");
    before = visibleWindows();
    pressKeys({"Down", "Return"});  // Edit...
    ASSERT_NO_FATAL_FAILURE(fillInfoDialog(before, editedName, "poi_edit"));
    const auto edited = waitForPois([&](const PoseEntryMap& pois) {
        const auto found = pois.find(id);
        return found != pois.end() && displayName(found->second) == editedName.toStdString();
    });
    EXPECT_TRUE(edited) << robotSide().lastError() << " " << shoot("poi_not_edited").toStdString();
    if (edited) {
        EXPECT_EQ(edited->at(id).pose, at) << "the rename moved the POI";
    }
    shoot("poi_edited");

    ASSERT_NO_FATAL_FAILURE(openTopRowMenu(created->size()));
    pressKeys({"Down", "Down", "Return"});  // Remove
    const auto removed = waitForPois([&](const PoseEntryMap& pois) { return pois.count(id) == 0; });
    EXPECT_TRUE(removed) << robotSide().lastError() << " " << shoot("poi_not_removed").toStdString();
    if (removed) {
        EXPECT_EQ(*removed, own) << "the removal took other POIs with it";
    }
    shoot("poi_removed");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
