/*
 * Ties the JSON keys of a typed segment to its ends and type number.
 */
#include "core/typed_segment.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::TypedSegment,
                 member("start", &TypedSegment::start),
                 member("end", &TypedSegment::end),
                 member("type", &TypedSegment::type))
