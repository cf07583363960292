/*
 * Ties both answer fields to their JSON keys; a new field has to be listed here too.
 */
#include "robot_platforms/objects/response_user_defined_object.h"

#include "system/codec/json_record.h"

using vemo::robot_platforms::objects::ResponseUserDefinedObject;

VEMO_JSON_RECORD(ResponseUserDefinedObject,
                 member("payload", &ResponseUserDefinedObject::payload),
                 member("result", &ResponseUserDefinedObject::result))
