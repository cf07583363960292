/*
 * Ties the event code and its arguments to JSON members of the same names.
 */
#include "features/internal_event_message.h"

#include "system/codec/json_record.h"

using vemo::features::InternalEventMessage;

VEMO_JSON_RECORD(InternalEventMessage,
                 member("internal_event", &InternalEventMessage::internal_event),
                 member("args", &InternalEventMessage::args))
