// Ties a floor of the multi-floor map editor to the default floor: fills the
// floor's data model and reads its elevators, checks their ids against the
// ones known, runs the outside transform tool and checks its transform against
// the elevators both floors share. Shows its own message boxes over the
// editor window. The editor owns it and answers its alignment operations
// through it. GUI thread; the tool's wait runs a local event loop.
#pragma once

#include "host_api/commands/failure_text.h"
#include "map_editor/floor_alignment.h"
#include "map_editor/floor_map_entry.h"
#include "map_editor/map_transform_tool.h"

#include <boost/shared_ptr.hpp>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vemo::kairon::pilot_deck {

class MultiFloorAligner {
public:
    using CompositeMapPtr = boost::shared_ptr<robot_platforms::objects::CompositeMap>;
    // True as the tool starts, false once it is done: nothing may start
    // another action while its wait runs.
    using ToolBusy = std::function<void(bool running)>;

    // window: the parent of the message boxes, which outlives this object.
    MultiFloorAligner(QWidget& window, MapTransformTool tool, ToolBusy busy);

    // Over the reference it is given, so that a load can build its set aside.
    bool prepareFloorMap(QString& error, const CompositeMapPtr& map, NrvnRobotClientDataModel& model,
                         ElevatorPoses& poses, ElevatorReference& reference);
    // The same; error is translated, and reason holds the data model's own text when its layers were refused,
    // or the ids when they tie the floor to no other. Shows no box: the caller's says why.
    bool prepareFloorMap(QString& error, QString& reason, const CompositeMapPtr& map, NrvnRobotClientDataModel& model,
                         ElevatorPoses& poses, ElevatorReference& reference);
    // The first floor's ids become the known ones; a later floor must share one.
    bool checkElevatorIds(const std::vector<features::artifact_provider::RectangleArea>& areas,
                          QStringList& knownIds);
    // referenceFile: the default floor's file, the tool's first argument.
    bool calcMapTransform(bool inverse, const QString& referenceFile, const QString& floorFile,
                          FloorTransform& out);
    bool checkFloorTransform(const FloorTransform& transform, const ElevatorPoses& reference,
                             const ElevatorPoses& floor, ElevatorPoses& predicted);

    bool isToolRunning() const { return toolRunning_; }

private:
    // Why the ids tie the floor to no other, or nothing; the first floor's ids become the known ones.
    static std::optional<FailureText> elevatorIdsRefused(
        const std::vector<features::artifact_provider::RectangleArea>& areas, QStringList& knownIds);

    QWidget& window_;
    MapTransformTool tool_;
    ToolBusy busy_;
    bool toolRunning_ = false;
};

} // namespace vemo::kairon::pilot_deck
