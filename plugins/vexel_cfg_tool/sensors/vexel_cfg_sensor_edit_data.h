// One sensor of a configurable device as the Sensors page edits it: what
// "base.sensors" holds of it (type, ID, driver, pose, ranges, depth-camera
// filters) and what the sensor hub holds (model, board, disabled). Unset
// optionals are left out of the JSON form. Any thread.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <boost/optional.hpp>
#include <json/json.h>

#include <cstdint>

namespace vemo::kairon::pilot_deck {

// "installation_pose": metres and radians.
struct VexelCfgSensorPose {
    boost::optional<double> x;
    boost::optional<double> y;
    boost::optional<double> z;
    boost::optional<double> yaw;
    boost::optional<double> pitch;
};

// "config"."isolated_point_filter" of a depth camera.
struct VexelCfgIsolatedPointFilter {
    boost::optional<bool> enable;
    boost::optional<int32_t> maxCheckOffset;
    boost::optional<double> maxOffset;
    boost::optional<double> filterRadiusLimit;
};

struct VexelCfgSensorEditData {
    QString type;  // "bumper", "cliff", ...; empty while a new row has none
    int32_t id = 0;
    int32_t model = 0;  // the catalogue's "type" number; hub only
    QString board;      // "sensor_board_1" or "sensor_board_2"; hub only
    bool disabled = false;  // hub only
    QString driver;
    VexelCfgSensorPose pose;
    boost::optional<double> minDistance;
    boost::optional<double> maxDistance;
    boost::optional<bool> useFilter;
    boost::optional<bool> useMorphologyFilter;
    boost::optional<bool> inversion;
    boost::optional<double> minFilterHeight;
    boost::optional<double> maxFilterHeight;
    VexelCfgIsolatedPointFilter isolatedPointFilter;
    boost::optional<double> beamAngle;  // "sensor_detail_config"."beam_angle"

    Json::Value toJson() const;
    // Keys that are absent or of the wrong kind leave their field alone; a value
    // that is neither an object nor null clears the record. Never throws.
    void fromJson(const Json::Value& value);
    void clear();
};

// The record in a variant, registered on first use under its full name.
QVariant sensorToVariant(const VexelCfgSensorEditData& record);
// A copy of the held record, Qt's conversion to one, or a cleared record.
VexelCfgSensorEditData sensorFromVariant(const QVariant& variant);

} // namespace vemo::kairon::pilot_deck

Q_DECLARE_METATYPE(vemo::kairon::pilot_deck::VexelCfgSensorEditData)
