/*
 * Converts move options to JSON and back through one member table. Decoding first fills the record
 * from the table, then picks a mode from the key-point flags if the JSON gives none.
 */
#include "features/motion_planner/move_options_json.h"

#include "system/codec/json_record.h"
#include "features/motion_planner/move_option_flag.h"
#include "features/motion_planner/motion_words.h"

using namespace vemo::features::motion_planner;

VEMO_JSON_MEMBERS(MoveOptions,
                  member("flags", &MoveOptions::flags, flagWords(moveOptionFlagWords)).whenPresent(),
                  member("mode", &MoveOptions::mode).whenPresent(),
                  member("speed_ratio", &MoveOptions::speed_ratio, numberOnly),
                  member("fail_retry_count", &MoveOptions::fail_retry_count),
                  member("yaw", &MoveOptions::yaw),
                  member("acceptable_precision", &MoveOptions::acceptable_precision))

Json::Value vemo::core::JsonCodec<MoveOptions>::encode(const MoveOptions& value) {
    return encodeRecord(value);
}

MoveOptions vemo::core::JsonCodec<MoveOptions>::decode(const Json::Value& json) {
    MoveOptions options = decodeRecord<MoveOptions>(json);
    // The key is looked up because a decoded mode of 0 may be the default or a sent value. Without
    // "mode", flags 0x8 give 1 and 0x88 give 2, while 0x80 alone leaves 0.
    if (findMember(json, "mode") == nullptr && options.hasFlag(MOVE_OPTION_KEY_POINTS)) {
        options.mode = options.hasFlag(MOVE_OPTION_KEY_POINTS_WITH_OA) ? 2 : 1;
    }
    return options;
}
