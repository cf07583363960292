/*
 * Ties each area metadata key to its kind and the form of its value, and moves scheduling-point
 * lists between metadata and vectors. The restricted pair is bound to one key, while the elevator
 * pair takes the key from its caller, so the same two functions serve the front and the rear list.
 * No call leaves state behind here.
 */
#include "areas/common/area_metadata.h"

#include "host_api/controller/data_model/elevator_scheduling_points.h"
#include "core/metadata_json.h"

namespace vemo::kairon::pilot_deck {

using features::artifact_provider::ArtifactUsage;

// Built at start-up, so a static initialiser in another source file must not read it: the order
// between files is not fixed. A new row belongs within its kind's group, at the place where the
// dialog writes the key.
const std::vector<AreaMetadataKey> areaMetadataKeys = {
    {ArtifactUsage::RestrictedArea, area_keys::restrictedRobotsNumberLimit, AreaValueForm::jsonInteger},
    {ArtifactUsage::RestrictedArea, area_keys::restrictedSchedulingPoints, AreaValueForm::restrictedPoints},
    {ArtifactUsage::ElevatorArea, area_keys::elevatorId, AreaValueForm::rawText},
    {ArtifactUsage::ElevatorArea, area_keys::elevatorSillWidth, AreaValueForm::jsonNumber},
    {ArtifactUsage::ElevatorArea, area_keys::elevatorSchedulingPointDist, AreaValueForm::jsonNumber},
    {ArtifactUsage::ElevatorArea, area_keys::elevatorDepthValidHalfAngle, AreaValueForm::jsonNumber},
    {ArtifactUsage::ElevatorArea, area_keys::elevatorDisableDefaultSchedulingPoint, AreaValueForm::jsonBoolean},
    {ArtifactUsage::ElevatorArea, area_keys::elevatorDoorType, AreaValueForm::jsonInteger},
    {ArtifactUsage::ElevatorArea, area_keys::elevatorExtraFrontSchedulingPoints, AreaValueForm::elevatorPoints},
    {ArtifactUsage::ElevatorArea, area_keys::elevatorExtraRearSchedulingPoints, AreaValueForm::elevatorPoints},
    {ArtifactUsage::ForbiddenArea, area_keys::escapeDistance, AreaValueForm::jsonNumber},
    {ArtifactUsage::DangerousArea, area_keys::dangerousAreaType, AreaValueForm::jsonInteger},
    {ArtifactUsage::DangerousArea, area_keys::maxLineSpeed, AreaValueForm::jsonNumber},
};

bool readRestrictedPoints(const core::Metadata& metadata, std::vector<core::Vector2f>& points)
{
    return core::getJsonPoints(metadata, area_keys::restrictedSchedulingPoints, points);
}

void writeRestrictedPoints(core::Metadata& metadata, const std::vector<core::Vector2f>& points)
{
    core::setJsonPoints(metadata, area_keys::restrictedSchedulingPoints, points);
}

// The map editor and the origin shift keep these lists too: one reader and one writer for all.
bool readElevatorPoints(const core::Metadata& metadata, const char* key, std::vector<core::Location>& points)
{
    // The caller's key decides which list is read; passing the front key for rear points would go
    // unnoticed, as both have the same form.
    return readLocationsFromMetadata(metadata, key, points);
}

void writeElevatorPoints(core::Metadata& metadata, const char* key, const std::vector<core::Location>& points)
{
    writeLocationsToMetadata(metadata, key, points);
}

} // namespace vemo::kairon::pilot_deck
