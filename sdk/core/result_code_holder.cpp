#include "core/result_code_holder.h"

#include "core/json_record.h"

VEMO_JSON_RECORD(vemo::core::ResultCodeHolder, member("code", &ResultCodeHolder::code))
