/*
 * Binds the result code to the JSON key "code".
 */
#include "core/result_code_holder.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::ResultCodeHolder, member("code", &ResultCodeHolder::code))
