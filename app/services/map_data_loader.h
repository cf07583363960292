// Fills the map handler's upload data set from its sources: the map editor's
// record, a composite map file (layers picked by type and usage) and a robot
// pose file. A failure comes back as the log text the handler reports. The
// caller's thread (the GUI thread), while no transfer works.
#pragma once

#include "host_api/controller/controller.h"
#include "host_api/services/i_map_handler.h"
#include "robot_platforms/objects/composite_map.h"
#include "services/map_upload_data.h"

#include <QString>

namespace vemo::kairon::pilot_deck {

struct RobotMapData;

class MapDataLoader {
public:
    using Controller = robot_platforms::kairon::ctrl::Controller;

    // controller may be null: the layers bound to a robot capability are then skipped.
    explicit MapDataLoader(const Controller* controller);

    // The explore grid's geometry; zeros when the file or its grid does not read.
    static ExploreMapInfo readExploreMapInfo(const QString& path);
    // Replaces data's content by the file's layers, keeping its robot pose. A
    // file that fails, even half-way, leaves data as it was.
    bool loadCompositeMap(const QString& path, MapUploadData& data, QString& error) const;
    // False, with error set, when the file does not read or is no robot pose file.
    static bool loadRobotPose(const QString& path, core::Pose& pose, QString& error);
    // Copies the editor's record into the data set; map objects are copied, not shared.
    static void takeEditorRecord(const RobotMapData& data, MapUploadData& into);

private:
    // Takes the cells out of the map's grid layers.
    bool loadLayers(robot_platforms::objects::CompositeMap& map, MapUploadData& data, QString& error) const;
    bool supports(bool (Controller::*capability)() const) const;

    const Controller* const controller_;
};

} // namespace vemo::kairon::pilot_deck
