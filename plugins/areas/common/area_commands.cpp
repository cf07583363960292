/*
 * Holds the parts of the area commands that do not depend on the command's type: wording and
 * showing failures, watching answers, reading and emptying the selection, unwinding the workmode
 * stack, and turning a drawn line or box into an area. Watched answers go through
 * acceptAreaAnswer, whose exceptions end in showAreaFailure. The functions keep no state of their
 * own; selection and workmodes live in the workspace passed in.
 */
#include "areas/common/area_commands.h"

#include "areas/common/area_metadata.h"
#include "features/location_provider/rectangle_area_map.h"
#include "core/metadata_json.h"

#include <cmath>
#include <limits>

namespace vemo::kairon::pilot_deck {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

void showAreaWarning(const QString& title, const QString& text, const QString& details)
{
    showWarningMessage(nullptr, title, text, details);
}

void showAreaFailure(const char* kindText, const std::exception& error, const QString& named,
                     const QString& robotLine)
{
    if (dynamic_cast<const ChangeCutOff*>(&error))
        return;
    // Appends the named line first and the robot line last, skipping empty ones so that no blank
    // line appears.
    const auto withNamed = [&named, &robotLine](QString text) {
        for (const QString& line : {named, robotLine})
            if (!line.isEmpty())
                text += QLatin1Char('\n') + line;
        return text;
    };
    // The change may still take effect: not said as a failure of it.
    if (dynamic_cast<const RobotAnswerTimeout*>(&error)) {
        showAreaWarning(areaText("Warning"), withNamed(changeFailureText(error).sentence));
        return;
    }
    const FailureText failure = failureText(error);
    // An empty kindText selects the bare sentence, so the pointer itself must not be null.
    showAreaWarning(areaText("Error"),
                    withNamed(*kindText ? areaText(kindText).arg(failure.sentence) : failure.sentence),
                    failure.details);
}

QString areaStepLine(const QString& step)
{
    return areaText("Step: %1").arg(step);
}

QString areaIdLine(uint32_t id)
{
    return areaText("Area: %1").arg(id);
}

void watchAreaAnswers(const std::string& robotId, const QString& name,
                      std::vector<IRobotController::RequestFuture<bool>> requests, std::chrono::milliseconds wait,
                      const char* kindText, const QString& named)
{
    // The handler runs after this function has returned. It copies named but only the pointer
    // kindText, so that text must outlive the watch, as a string literal does.
    OperatorChange::watch(robotId, name, std::move(requests), wait,
                          [kindText, named](OperatorChange& change, const auto& answers) {
                              try {
                                  // acceptAreaAnswer throws on the first bad answer, which leaves
                                  // the loop: one warning at most, and later answers go unread.
                                  for (const auto& answer : answers)
                                      acceptAreaAnswer(change, answer);
                              } catch (const std::exception& error) {
                                  showAreaFailure(kindText, error, named, change.robotLine());
                              }
                          });
}

std::vector<RectangleArea> selectedAreas(IWorkspace& workspace, int usage)
{
    workspace.refreshAreaItems(usage);
    std::vector<RectangleArea> areas;
    workspace.areaItemsOfKind(usage, areas);
    return areas;
}

bool hasAreasOfUsage(const IRobotData& data, int usage)
{
    const auto& map = data.getRectangleAreaMap();
    // Without a map the robot's area list answers instead.
    if (map.isNull())
        return !data.getRectangleAreas(usage).empty();
    for (size_t i = 0; i < map.getAreaCount(); ++i) {
        if (int(map.areaAt(i).usage) == usage)
            return true;
    }
    return false;
}

size_t selectedCount(IWorkspace& workspace, int usage)
{
    std::vector<RectangleArea> areas;
    workspace.areaItemsOfKind(usage, areas);
    return areas.size();
}

void backToSelecting(IWorkspace& workspace)
{
    if (const auto select = workspace.findWorkmode(host_workmode_ids::selectRectangleArea))
        workspace.popToWorkmode(select);
    else
        workspace.resetWorkmodes();
}

void leaveSelecting(IWorkspace& workspace)
{
    if (const auto select = workspace.findWorkmode(host_workmode_ids::selectRectangleArea)) {
        // The order matters: once everything above it is popped, the select workmode is on top,
        // and popWorkmode removes exactly that one.
        workspace.popToWorkmode(select);
        workspace.popWorkmode();
    }
}

std::vector<uint32_t> takeSelection(IWorkspace& workspace, int usage)
{
    std::vector<uint32_t> ids;
    // The loop runs over a copy of the selection, so removing items from the workspace does not
    // disturb it.
    for (const RectangleArea& area : selectedAreas(workspace, usage)) {
        ids.push_back(area.id);
        workspace.removeAreaItem(area);
    }
    return ids;
}

bool quickForbiddenStrip(const core::Line& line, RectangleArea& area)
{
    const float dx = line.endX - line.startX;
    const float dy = line.endY - line.startY;
    // Negated so that a NaN length is refused as well. A line from (0, 0) to (0.03, 0.04) is 0.05
    // long and gives no strip.
    if (!(std::sqrt(dx * dx + dy * dy) >= 0.1f))
        return false;
    area = RectangleArea({line.startX, line.startY}, {line.endX, line.endY}, 0.1f, ArtifactUsage::ForbiddenArea);
    // Set after the assignment above, which replaces the whole area and its metadata.
    core::setTyped(area.metadata, area_keys::escapeDistance, 0.1f);
    return true;
}

bool maintenanceAreaOfBox(const core::RectangleF& box, RectangleArea& area)
{
    // A box with one empty side still makes an area the map editor cannot draw.
    constexpr float epsilon = std::numeric_limits<float>::epsilon();
    // The negated form also refuses negative and NaN sides.
    if (!(box.width > epsilon) || !(box.height > epsilon))
        return false;
    // The area is given as the box's horizontal centre line and half its height: x 1, y 2, width
    // 4, height 2 gives the line (1, 3) to (5, 3) with 1, covering y from 2 to 4.
    const float middle = box.y + box.height / 2;
    area = RectangleArea({box.x, middle}, {box.x + box.width, middle}, box.height / 2,
                         ArtifactUsage::MaintenanceArea);
    return true;
}

} // namespace vemo::kairon::pilot_deck
