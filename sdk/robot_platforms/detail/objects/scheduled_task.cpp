/*
 * Converts a scheduled task to and from JSON in two passes. The plain fields go through the member
 * table, and the five date fields are then folded into, or filled from, the single "startDate"
 * text by StartDate.
 */
#include "robot_platforms/detail/objects/scheduled_task.h"

#include "system/codec/json_record.h"
#include "system/util/logger.h"

#include <cstdio>
#include <ctime>

using vemo::robot_platforms::detail::objects::ScheduledTask;

namespace {

// The five date fields as one member: written as text, read through strptime.
struct StartDate {
    Json::Value encode(const ScheduledTask& t) const {
        char text[64];
        // Zero padding keeps the width fixed: year 7, month 3, day 5, 9:04 gives
        // "0007-03-05T09:04:00Z". Seconds are not held, so 00 is written.
        std::snprintf(text, sizeof text, "%1$04d-%2$02d-%3$02dT%4$02d:%5$02d:00Z", t.year, t.month, t.day,
                      t.hour, t.minute);
        return Json::Value(text);
    }
    void decode(const Json::Value& json, ScheduledTask& t) const {
        const std::string text = json.asString();
        std::tm calendar{};
        if (strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &calendar) == nullptr) {
            vemo::system::util::warn("vemo.robot_platforms.detail.objects.ScheduledTask",
                                     "Scheduled task %d has an unreadable startDate: %s", t.id, text.c_str());
            return;
        }
        // struct tm counts years from 1900 and months from 0, so 130 and 0 become 2030 and 1.
        t.year = calendar.tm_year + 1900;
        t.month = calendar.tm_mon + 1;
        t.day = calendar.tm_mday;
        t.hour = calendar.tm_hour;
        t.minute = calendar.tm_min;
    }
};

} // namespace

VEMO_JSON_MEMBERS(ScheduledTask,
                  member("id", &ScheduledTask::id),
                  member("enabled", &ScheduledTask::enabled),
                  member("task", &ScheduledTask::task),
                  member("repeat", &ScheduledTask::repeat),
                  member("maxWorkMinute", &ScheduledTask::maxWorkMinute))

Json::Value vemo::core::JsonCodec<ScheduledTask>::encode(const ScheduledTask& value) {
    Json::Value out = encodeRecord(value);
    out["startDate"] = StartDate{}.encode(value);
    return out;
}

ScheduledTask vemo::core::JsonCodec<ScheduledTask>::decode(const Json::Value& json) {
    ScheduledTask task = decodeRecord<ScheduledTask>(json);
    // Must follow decodeRecord, because the warning for an unreadable date prints the task's id.
    StartDate{}.decode(memberOrNull(json, "startDate"), task);
    return task;
}
