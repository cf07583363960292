/*
 * Binds the cell indexes, areas and task text to their JSON keys.
 */
#include "core/region_task.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::RegionTask,
                 member("indexes", &RegionTask::indexes),
                 member("areas", &RegionTask::areas),
                 member("task", &RegionTask::task))
