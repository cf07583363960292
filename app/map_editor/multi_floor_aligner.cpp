/*
 * Fits a floor's map to the default floor's by way of the elevators they share. prepareFloorMap
 * loads the layers and collects the elevator poses, calcMapTransform has the outside tool compute
 * a transform from two files, and checkFloorTransform tests that transform against the poses. The
 * known elevator ids link the floors: the first accepted floor fills them, and later floors are
 * compared with them. Results are handed out only on success.
 */
#include "map_editor/multi_floor_aligner.h"

#include "host_api/widgets/prompt_runner.h"
#include "map_editor/multi_floor_texts.h"

namespace vemo::kairon::pilot_deck {

MultiFloorAligner::MultiFloorAligner(QWidget& window, MapTransformTool tool, ToolBusy busy)
    : window_(window), tool_(std::move(tool)), busy_(std::move(busy))
{
}

// For callers that do not show the reason themselves: it goes to the log instead. Failures without
// one, such as a map with no elevator, leave no log line here.
bool MultiFloorAligner::prepareFloorMap(QString& error, const CompositeMapPtr& map, NrvnRobotClientDataModel& model,
                                        ElevatorPoses& poses, ElevatorReference& reference)
{
    QString reason;
    const bool prepared = prepareFloorMap(error, reason, map, model, poses, reference);
    if (!reason.isEmpty()) multiFloorLog().warn("the floor map was not prepared: %s", reason.toUtf8().constData());
    return prepared;
}

bool MultiFloorAligner::prepareFloorMap(QString& error, QString& reason, const CompositeMapPtr& map,
                                        NrvnRobotClientDataModel& model, ElevatorPoses& poses,
                                        ElevatorReference& reference)
{
    // Cleared before anything can fail, so a refused floor leaves no poses of an earlier one
    // behind.
    poses.clear();
    error.clear();
    reason.clear();
    std::string loadError;
    if (!model.loadCompositeMapLayers(map, loadError)) {
        error = multiFloorText("Failed to load map layers.");
        reason = QString::fromStdString(loadError);
        return false;
    }
    const auto areas =
        model.getRectangleAreas(static_cast<int>(features::artifact_provider::ArtifactUsage::ElevatorArea));
    if (areas.empty()) {
        error = multiFloorText("No elevator in this composite map");
        return false;
    }
    // The caller's box says why, once, with the file it names.
    if (const auto refused = elevatorIdsRefused(areas, reference.knownIds)) {
        error = refused->sentence;
        reason = refused->details;
        return false;
    }
    poses = elevatorPosesOf(areas);
    return true;
}

// Applies the same rule as prepareFloorMap but shows the refusal in a box at once. It can also
// fill knownIds.
bool MultiFloorAligner::checkElevatorIds(const std::vector<features::artifact_provider::RectangleArea>& areas,
                                         QStringList& knownIds)
{
    const auto refused = elevatorIdsRefused(areas, knownIds);
    if (refused) showCriticalMessage(&window_, multiFloorText("Error"), refused->sentence, refused->details);
    return !refused;
}

std::optional<FailureText> MultiFloorAligner::elevatorIdsRefused(
    const std::vector<features::artifact_provider::RectangleArea>& areas, QStringList& knownIds)
{
    const QStringList ids = elevatorIdsOf(areas);
    if (ids.isEmpty()) return FailureText{multiFloorText("No elevator exists."), {}};
    // The first floor with elevators sets the reference, so the default floor has to be checked
    // first. Later floors do not add their ids.
    if (knownIds.isEmpty()) {
        knownIds = ids;
        return std::nullopt;
    }
    // One shared elevator is enough: with E1 and E2 known, a floor with E2 and E3 passes, and one
    // with only E3 is refused.
    for (const QString& id : ids)
        if (knownIds.contains(id)) return std::nullopt;
    return FailureText{multiFloorText("Failed to find the same elevator."),
                       QStringLiteral("elevators of this floor: %1; of the default floor: %2")
                           .arg(ids.join(QStringLiteral(", ")), knownIds.join(QStringLiteral(", ")))};
}

bool MultiFloorAligner::calcMapTransform(bool inverse, const QString& referenceFile, const QString& floorFile,
                                         FloorTransform& out)
{
    if (!tool_.exists()) {
        showCriticalMessage(&window_, multiFloorText("Error"),
                            multiFloorText("The tool of calculating map transform does not exist."), tool_.program());
        return false;
    }
    // The order matters to the tool: the reference file first, then the floor's, and a third
    // argument only for the inverse.
    QStringList arguments{referenceFile, floorFile};
    if (inverse) arguments.push_back("true");
    // The window keeps painting while the tool runs.
    toolRunning_ = true;
    // The flag is already set when the callback runs, and both stay in force during the tool's
    // event loop, in which the window can still receive events.
    busy_(true);
    const auto line = tool_.run(arguments);
    busy_(false);
    toolRunning_ = false;

    const TransformToolLine parsed = parseTransformToolLine(line.value_or(QString()));
    // A low goodness is only logged; the transform is still used if it parsed. Testing line first
    // keeps a run without output from being logged as a poor match.
    if (line && parsed.goodness < 0.3f)
        multiFloorLog().debug("goodnesss is below 0.3 and is %s",
                              QString::number(parsed.goodness).toUtf8().constData());
    if (!parsed.transform) {
        showFileFailure(&window_, multiFloorText("Error"), multiFloorText("Failed to parse the transform result."),
                        tool_.program(),
                        line ? QStringLiteral("its last line: ") + line->trimmed()
                             : QStringLiteral("it did not start, did not finish in time or printed no line"));
        return false;
    }
    out = *parsed.transform;
    return true;
}

bool MultiFloorAligner::checkFloorTransform(const FloorTransform& transform, const ElevatorPoses& reference,
                                            const ElevatorPoses& floor, ElevatorPoses& predicted)
{
    // Without reference poses there is nothing to predict from, so the check fails, and without a
    // box.
    if (reference.empty()) return false;
    // The transform carries the reference elevators over to this floor, and the result must agree
    // with the poses found there. predicted is written only after that, so a failed check leaves
    // the caller's poses as they were.
    ElevatorPoses seen = predictElevators(transform, reference, floor);
    if (!elevatorsAgree(seen, floor)) {
        showCriticalMessage(
            &window_, multiFloorText("Error"),
            multiFloorText("Failed to calculate the transform result, please recheck the elevator area."));
        multiFloorLog().debug("the diff between real pose and theoretical pose is larger than the threshold");
        return false;
    }
    predicted = std::move(seen);
    return true;
}

} // namespace vemo::kairon::pilot_deck
