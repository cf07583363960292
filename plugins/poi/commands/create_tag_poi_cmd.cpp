/*
 * Runs one tag request from start to end inside execute(): it waits on the controller's future,
 * gives each way of failing its own warning, and on success hands a pose and metadata to the
 * plug-in. The helpers above it supply the translated texts, and poiPoseInFront() does the
 * geometry. With no robot data or no controller the command answers 1 without a message, before
 * anything is asked of the robot.
 */
#include "poi/commands/create_tag_poi_cmd.h"

#include "host_api/commands/failure_text.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "poi/workmodes/poi_workmode_ids.h"
#include "robot_platforms/sdk_exceptions.h"
#include "host_api/services/i_robot.h"
#include "host_api/widgets/prompt_runner.h"

#include "core/metadata_json.h"
#include "core/visual_tag_pose.h"

#include <QCoreApplication>

#include <chrono>
#include <cmath>

namespace vemo::kairon::pilot_deck {

namespace {

// At most 5 s.
const plugin::WaitRounds tagRounds{50, std::chrono::milliseconds(100)};

constexpr CommandRow tagRow = menuRow(poi_ids::createTagCommand, "Create Tag", "Add\nTag",
                                      "res/images/icons/create_tag_poi.png", "POI", 4);

void warn(const QString& text, const QString& details = {})
{
    showWarningMessage(nullptr, QObject::tr("Warning"), text, details);
}

QString translated(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// What every failed tag request names after its sentence: the step and the robot.
QString tagStepLines(const IRobot& robot)
{
    return QLatin1Char('\n') + translated("Step: %1").arg(translated("get the tag pose")) + QLatin1Char('\n') +
           translated("Robot: %1").arg(QString::fromStdString(robot.getName()));
}

} // namespace

CreateTagPoiCmd::CreateTagPoiCmd(const boost::shared_ptr<PoiPlugin>& plugin) : PoiCommand(tagRow, plugin) {}

core::Pose CreateTagPoiCmd::poiPoseInFront(const core::Pose& tag, float robotSize)
{
    // For a robot size of 0.5 the distance is 0.25 + 0.3 = 0.55 m, so a tag at (1, 2) with yaw 0
    // gives a POI at (1.55, 2). The yaw is kept as it is.
    const double distance = static_cast<double>(robotSize) * 0.5 + 0.3;
    core::Pose pose = tag;
    pose.x += std::cos(tag.yaw) * distance;
    pose.y += std::sin(tag.yaw) * distance;
    return pose;
}

int CreateTagPoiCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto robot = plugin_->currentRobot();
    IRobotData* data = robot ? robot->getRobotData() : nullptr;
    if (!data) return 1;
    boost::optional<core::VisualTagPose> tag;
    try {
        const auto controller = robot->getController();
        if (!controller) return 1;
        const auto future = controller->getTagPose();
        const auto outcome = plugin_->waitPolicy()->wait(future, tagRounds, [controller] {
            return controller->isConnected();
        });
        // A wait ended by a disconnection is not ready either, so it shows the same time-out text.
        if (outcome != plugin::WaitOutcome::ready) {
            warn(translated("Get tag pose timeout") + tagStepLines(*robot));
            return 1;
        }
        // get() can throw what the request failed with, so it stays inside the try. The two
        // specific types are caught before std::exception to keep their own sentences.
        tag = future.get();
    } catch (const robot_platforms::OperationFailException&) {
        warn(translated("Failed to get tag pose due to camera fault") + tagStepLines(*robot));
        return 1;
    } catch (const robot_platforms::UnsupportedCommandException&) {
        warn(translated("This command is not supported") + tagStepLines(*robot));
        return 1;
    } catch (const std::exception& error) {
        const FailureText reason = failureText(error);
        tagLog_.warn("get tag pose failed: %s", error.what());
        warn(translated("Unknwon exception:%1").arg(reason.sentence) + tagStepLines(*robot), reason.details);
        return 1;
    }
    // The request itself can succeed without a recognised tag; the empty optional tells that apart
    // from the failures above.
    if (!tag) {
        warn(translated("No valid tag was identified") + tagStepLines(*robot));
        return 1;
    }
    core::Metadata metadata;
    metadata["type"] = "TAG";
    core::setTyped(metadata, "tag_ids", tag->tagIds);
    for (const int32_t id : tag->tagIds) tagLog_.info("identified tag id:%d", id);
    // Starts at 0, so if getRobotSize() leaves it untouched the POI still lands 0.3 m from the
    // tag.
    float size = 0;
    data->getRobotSize(size);
    plugin_->requestCreatePoi(poiPoseInFront(tag->pose, size), metadata);
    return 0;
}

} // namespace vemo::kairon::pilot_deck
