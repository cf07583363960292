// The tour of the six area plug-ins, the map editor and the map id tool: an
// area of each kind drawn on the live map through its tab and held by the
// robot, the map with them uploaded from the editor and saved to a file, and
// the file's areas given a new map id. Pictures: e2e_tour_area_*.png,
// e2e_tour_map_editor*.png, e2e_tour_set_map_id*.png.
#include "program/tour_fixture.h"

#include "core/line.h"
#include "core/pose_entry.h"
#include "features/artifact_provider/artifact_usage.h"
#include "features/artifact_provider/rectangle_area.h"
#include "system/codec/json_codec.h"
#include "robot_platforms/objects/composite_map_reader.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

struct AreaKind {
    const char* tab;
    ArtifactUsage usage;
    // A line drawn across the room, in metres; the box's corners for a box kind.
    QPointF from, to;
    // The kind asks for its details in a dialog before it sends the area.
    bool asks;
    // A field of that dialog the kind needs filled, by its object name, its
    // text, and the key of the area's metadata the robot then holds it under.
    const char* field = nullptr;
    const char* text = nullptr;
    const char* metadataKey = nullptr;
};

// Each on a strip of the room's big part of its own, clear of the others.
const std::vector<AreaKind> areaKinds = {
    {"Coverage Area", ArtifactUsage::CoverageArea, {-3.2, 2.4}, {-1.2, 2.4}, true},
    {"Dangerous Area", ArtifactUsage::DangerousArea, {-3.2, 1.6}, {-1.2, 1.6}, true},
    {"Elevator Area", ArtifactUsage::ElevatorArea, {-3.2, 0.8}, {-1.2, 0.8}, true, "spinBoxElevatorID", "lift-1",
     "elevator_id"},
    {"Forbidden Area", ArtifactUsage::ForbiddenArea, {-3.2, 0.0}, {-1.2, 0.0}, true},
    {"Maintenance Area", ArtifactUsage::MaintenanceArea, {0.4, 2.6}, {1.4, 1.6}, false},
    {"Restricted Area", ArtifactUsage::RestrictedArea, {0.4, 0.6}, {1.6, 0.6}, true},
};

double distance(float x, float y, QPointF point)
{
    return std::hypot(x - point.x(), y - point.y());
}

const QString newMapId = "3f2c9a4e-8b1d-4c6a-9e07-5d4b2a1c0f93";

// Every kind of area and line the robot keeps, the six drawn ones among them.
const ArtifactUsage areaUsages[] = {ArtifactUsage::ScheduleArea,          ArtifactUsage::MaintenanceArea,
                                    ArtifactUsage::ForbiddenArea,         ArtifactUsage::UltrasonicDisableArea,
                                    ArtifactUsage::ElevatorArea,          ArtifactUsage::DangerousArea,
                                    ArtifactUsage::CoverageArea,          ArtifactUsage::RestrictedArea};
const ArtifactUsage lineUsages[] = {ArtifactUsage::VirtualWall, ArtifactUsage::VirtualTrack};

struct AreaLayer {
    std::string id;
    std::vector<RectangleArea> areas;
};

// The file's rectangle-area layer; none without one.
std::optional<AreaLayer> rectangleAreaLayer(const QString& file)
{
    namespace objects = robot_platforms::objects;
    std::string error;
    const auto map = objects::CompositeMapReader().tryLoadFile(error, file.toStdString());
    if (!map) return std::nullopt;
    for (const auto& layer : map->maps())
        if (const auto areas = boost::dynamic_pointer_cast<objects::RectangleAreaMapLayer>(layer))
            return AreaLayer{areas->getId(), areas->areas()};
    return std::nullopt;
}

// One line of text per value, so a difference reads as the value that changed.
template <typename T>
std::string asText(const T& value)
{
    return core::toJson(value).toStyledString();
}

// The robot numbers afresh what it is given, so the numbers are left out.
template <typename T>
std::vector<T> unnumbered(std::vector<T> values)
{
    for (T& value : values) value.id = 0;
    return values;
}

class TourAreas : public TourFixture {
protected:
    std::vector<RectangleArea> areasOf(ArtifactUsage usage)
    {
        return robotSide().ask<std::vector<RectangleArea>>(
            [&](auto done) { robotSide().client().getRectangleAreas(usage, done); });
    }

    // The numbers of the robot's areas and lines, which it gives each anew when it takes it.
    std::set<std::string> numbers()
    {
        std::set<std::string> numbers;
        for (const ArtifactUsage usage : areaUsages)
            for (const RectangleArea& area : areasOf(usage)) numbers.insert("area " + std::to_string(area.id));
        for (const ArtifactUsage usage : lineUsages)
            for (const core::Line& line : robotSide().ask<std::vector<core::Line>>(
                     [&](auto done) { robotSide().client().getLines(usage, done); }))
                numbers.insert("line " + std::to_string(line.id));
        return numbers;
    }

    // Every area, line, POI and home dock the robot holds, as text.
    std::string heldByTheRobot()
    {
        std::string held;
        for (const ArtifactUsage usage : areaUsages) held += asText(unnumbered(areasOf(usage)));
        for (const ArtifactUsage usage : lineUsages)
            held += asText(unnumbered(robotSide().ask<std::vector<core::Line>>(
                [&](auto done) { robotSide().client().getLines(usage, done); })));
        held += asText(robotSide().ask<core::PoseEntryMap>([&](auto done) { robotSide().client().getPois(done); }));
        held += asText(robotSide().ask<std::vector<core::PoseEntry>>(
            [&](auto done) { robotSide().client().getHomeDocks(done); }));
        return held;
    }

    // A file dialog of the program's own, the path typed into its name field.
    void chooseFile(const QStringList& before, const QString& path, const QString& step) const
    {
        const auto dialog = waitForNewWindow(before, 20s);
        ASSERT_TRUE(dialog) << shoot(step + "_no_file_dialog").toStdString();
        const QString title = xdotool({"getwindowname", dialog->id}).value_or(QString());
        ASSERT_NO_FATAL_FAILURE(fillField(withObjectName("fileNameEdit", title), path, "the file dialog's name"));
        pressKeys({"Return"});
        ASSERT_TRUE(waitUntilGone(title)) << shoot(step + "_file_dialog_stays").toStdString();
    }
};

TEST_F(TourAreas, DrawsAnAreaOfEachKindUploadsAndSavesTheMapAndSetsItsMapId)
{
    const auto room = findRoom();
    ASSERT_TRUE(room);
    // Drawn ends land within a few pixels of where the mouse went.
    const double tolerance = 6 * room->metresPerPixel() + 0.05;
    for (const AreaKind& kind : areaKinds) {
        SCOPED_TRACE(kind.tab);
        const QString step = QString("area_") + QString(kind.tab).toLower().replace(' ', '_');
        ASSERT_TRUE(areasOf(kind.usage).empty()) << "the robot held an area of the kind already";
        ASSERT_NO_FATAL_FAILURE(pressRobotButton(kind.tab, 0));  // Draw
        const QStringList before = visibleWindows();
        drag(room->toScreen(kind.from.x(), kind.from.y()), room->toScreen(kind.to.x(), kind.to.y()));
        if (kind.asks) {
            const auto dialog = waitForNewWindow(before, 20s);
            ASSERT_TRUE(dialog) << shoot(step + "_no_dialog").toStdString();
            xdotool({"windowfocus", "--sync", dialog->id});
            if (kind.field) {
                ASSERT_NO_FATAL_FAILURE(fillField(inside(dialog->geometry, withObjectName(kind.field)), kind.text, kind.field));
            }
            shoot(step + "_dialog", dialog->geometry);
            pressKeys({"Return"});
        }
        const auto areas = robotSide().waitFor<std::vector<RectangleArea>>(
            [&](auto done) { robotSide().client().getRectangleAreas(kind.usage, done); },
            [&](const std::vector<RectangleArea>& areas) { return !areas.empty(); });
        ASSERT_TRUE(areas) << robotSide().lastError() << " " << shoot(step + "_not_held").toStdString();
        ASSERT_EQ(areas->size(), 1u);
        if (kind.metadataKey) {
            const auto held = areas->front().metadata.find(kind.metadataKey);
            EXPECT_TRUE(held != areas->front().metadata.end() && held->second == kind.text)
                << "the robot holds the area without its " << kind.metadataKey << " \"" << kind.text << "\"";
        }
        const auto& rect = areas->front().rect;
        if (kind.asks) {
            EXPECT_LT(distance(rect.startX, rect.startY, kind.from), tolerance);
            EXPECT_LT(distance(rect.endX, rect.endY, kind.to), tolerance);
        } else {
            const QPointF centre = (kind.from + kind.to) / 2;
            EXPECT_LT(distance((rect.startX + rect.endX) / 2, (rect.startY + rect.endY) / 2, centre), tolerance);
        }
        // The drawing ends with its button, as the operator ends it.
        ASSERT_NO_FATAL_FAILURE(pressRobotButton(kind.tab, 0));
        shoot(step);
    }

    // The map editor opens on the robot's map with the areas, uploads it back and saves it.
    const std::string drawn = heldByTheRobot();
    const std::set<std::string> drawnNumbers = numbers();
    QStringList before = visibleWindows();
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("File", 2));
    const auto editor = waitForNewWindow(before, 60s);
    ASSERT_TRUE(editor) << shoot("map_editor_none").toStdString();
    const QImage editorMap = waitForPicture(editor->geometry, [](const QImage& picture) {
        return pixelsNear(picture, qRgb(0, 0, 0), 30) > 1000;
    });
    ASSERT_GT(pixelsNear(editorMap, qRgb(0, 0, 0), 30), 1000) << shoot("map_editor_no_map", editor->geometry).toStdString();
    shoot("map_editor", editor->geometry);
    click(editor->geometry.topLeft() + QPoint(245, 95));  // Upload to Kairon
    ASSERT_TRUE(program.waitForLog("upload map to kairon thread start...", 30s)) << shoot("map_editor_no_upload").toStdString();
    // The upload's panel fills its bar when the robot has taken every part of the map.
    const QRgb progress = qRgb(54, 228, 220);
    const QImage uploaded = waitForPicture(editor->geometry, [&](const QImage& picture) {
        return pixelsNear(picture, progress, 10) > 1800;
    }, 90s);
    shoot("map_editor_uploaded", editor->geometry);
    ASSERT_GT(pixelsNear(uploaded, progress, 10), 1800) << "the upload did not end";
    EXPECT_TRUE(program.log().contains("sync map after upload all elements"));
    click(editor->geometry.topLeft() + QPoint(632, 357));  // Confirm
    EXPECT_EQ(heldByTheRobot(), drawn) << "the upload changed what the robot holds";
    std::vector<std::string> kept;
    const std::set<std::string> uploadedNumbers = numbers();
    std::set_intersection(drawnNumbers.begin(), drawnNumbers.end(), uploadedNumbers.begin(), uploadedNumbers.end(),
                          std::back_inserter(kept));
    EXPECT_TRUE(kept.empty()) << "the robot was not given " << kept.size() << " of its areas and lines again";
    const QString file = data + "_tour.nvcm";
    before = visibleWindows();
    click(editor->geometry.topLeft() + QPoint(370, 95));  // Save to File
    ASSERT_NO_FATAL_FAILURE(chooseFile(before, file, "map_editor_save"));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(file); })) << "the map was not saved";
    const auto saved = rectangleAreaLayer(file);
    ASSERT_TRUE(saved) << "the saved map has no areas";
    ASSERT_EQ(saved->areas.size(), areaKinds.size());
    for (const AreaKind& kind : areaKinds) {
        SCOPED_TRACE(kind.tab);
        const auto held = areasOf(kind.usage);
        ASSERT_EQ(held.size(), 1u);
        int inFile = 0;
        for (const RectangleArea& area : saved->areas)
            if (area.usage == kind.usage) {
                ++inFile;
                EXPECT_EQ(asText(area.rect), asText(held.front().rect)) << "saved elsewhere than the robot holds it";
            }
        EXPECT_EQ(inFile, 1);
    }
    dismiss(*editor);

    // The map id tool gives the saved file's areas a new map id.
    before = visibleWindows();
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("Tool", 0));
    const auto tool = waitForNewWindow(before, 20s);
    ASSERT_TRUE(tool) << shoot("set_map_id_none").toStdString();
    const QString toolTitle = "Set Map Id";
    const auto select = program.widgets().waitFor(withObjectName("btnSelect", toolTitle));
    ASSERT_TRUE(select) << shoot("set_map_id_no_select").toStdString();
    before = visibleWindows();
    click(select->geometry.center());
    ASSERT_NO_FATAL_FAILURE(chooseFile(before, file, "set_map_id_select"));
    ASSERT_NO_FATAL_FAILURE(fillField(withObjectName("lineEditNewId", toolTitle), newMapId, "New Map Id"));
    shoot("set_map_id", tool->geometry);
    const auto save = program.widgets().find(withObjectName("btnSave", toolTitle));
    ASSERT_TRUE(save) << shoot("set_map_id_no_save").toStdString();
    before = visibleWindows();
    click(save->geometry.center());
    const auto told = waitForNewWindow(before, 20s);
    ASSERT_TRUE(told) << shoot("set_map_id_no_answer").toStdString();
    shoot("set_map_id_saved", told->geometry);
    dismiss(*told);
    const auto renamed = rectangleAreaLayer(file);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->id, newMapId.toStdString());
    EXPECT_EQ(asText(renamed->areas), asText(saved->areas)) << "the areas changed with the map id";
    dismiss(*tool);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
