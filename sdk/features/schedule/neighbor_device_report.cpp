/*
 * Converts a neighbour's report to JSON and back through one member table, with the motion status
 * nested under its own key.
 */
#include "features/schedule/neighbor_device_report.h"

#include "system/codec/json_record.h"

using vemo::features::schedule::NeighborDeviceReport;

// The quoted keys are the wire names; renaming a C++ field must leave its key alone.
VEMO_JSON_RECORD(NeighborDeviceReport,
                 member("device_id", &NeighborDeviceReport::device_id),
                 member("timestamp", &NeighborDeviceReport::timestamp),
                 member("latency", &NeighborDeviceReport::latency),
                 member("status_flags", &NeighborDeviceReport::status_flags),
                 member("robot_size", &NeighborDeviceReport::robot_size),
                 member("motion_status", &NeighborDeviceReport::motion_status),
                 member("local_time", &NeighborDeviceReport::local_time))
