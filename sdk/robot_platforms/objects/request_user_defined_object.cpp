/*
 * Ties the payload field to the JSON key it travels under.
 */
#include "robot_platforms/objects/request_user_defined_object.h"

#include "system/codec/json_record.h"

using vemo::robot_platforms::objects::RequestUserDefinedObject;

VEMO_JSON_RECORD(RequestUserDefinedObject, member("payload", &RequestUserDefinedObject::payload))
