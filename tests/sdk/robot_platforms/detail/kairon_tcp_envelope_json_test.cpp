/*
 * Checks how small value types and the request and reply envelopes travel through JSON. A row's
 * text is decoded into its type, encoded again and compared with the expected text, which shows
 * both the defaults for absent keys and the keys that are dropped. An expected text opening with
 * an exclamation mark stands for a refusal and gives words from its error. The last test goes the
 * other way, from a filled object to JSON and back.
 */
#include "robot_platforms/detail/kairon_tcp_envelope_json.h"

#include "core/error_report.h"
#include "core/result_code_holder.h"
#include "features/internal_event_message.h"
#include "features/system_resource/operation_audit_log.h"
#include "robot_platforms/detail/objects/update_info.h"
#include "robot_platforms/detail/objects/update_progress.h"
#include "robot_platforms/objects/request_user_defined_object.h"
#include "robot_platforms/objects/response_user_defined_object.h"

#include "sdk/core/value_case_table.h"

namespace vemo::robot_platforms::detail {
namespace {

using namespace pilotdeck::test;
using RequestPtr = boost::shared_ptr<KaironTcpRequest>;
using ResponsePtr = boost::shared_ptr<KaironTcpResponse>;

// Absent members come back with empty or zero defaults, except where a row demands them: an absent
// user payload is refused, while an empty one is kept. The timestamp 4294967295 is the largest
// unsigned 32-bit number and would not survive a signed field. An envelope of a reply without an
// id or with a null result decodes to an empty pointer and is written as null, but a negative id
// is a range error.
TEST(UpdateAndEventValues, decode_and_encode_by_their_key_tables) {
    runValueCases({
        {"update info", roundTrip<objects::UpdateInfo>, R"({"new_version":"2","current_version":"1"})",
         R"({"current_version":"1","new_version":"2","new_version_change_log":"","new_version_release_date":""})"},
        {"update progress", roundTrip<objects::UpdateProgress>, R"({"current_step":2,"total_steps":5,"status":1})",
         R"({"current_step":2,"current_step_name":"","current_step_progress":0,"total_steps":5,"status":1,"error_code":0})"},
        {"update progress refuses a negative count", roundTrip<objects::UpdateProgress>, R"({"total_steps":-1})",
         "!UInt range"},
        {"audit log keeps a 32-bit timestamp", roundTrip<features::system_resource::OperationAuditLog>,
         R"({"timestamp":4294967295,"peer_ip":"10.0.0.1","level":2,"timestampstr":"t"})",
         R"({"timestamp":4294967295,"peer_ip":"10.0.0.1","level":2,"source":"","content":"","timestampstr":"t"})"},
        {"internal event", roundTrip<features::InternalEventMessage>, R"({"internal_event":3,"args":{"a":1}})",
         R"({"internal_event":3,"args":{"a":1}})"},
        {"error report", roundTrip<core::ErrorReport>, R"({"error_level":1,"message":"m"})",
         R"({"error_level":1,"message":"m"})"},
        {"result code", roundTrip<core::ResultCodeHolder>, R"({"code":-4})", R"({"code":-4})"},
        {"empty user payload", roundTrip<robot_platforms::objects::ResponseUserDefinedObject>, R"({"payload":"","result":1})",
         R"({"payload":"","result":1})"},
        {"user payload must be present", roundTrip<robot_platforms::objects::RequestUserDefinedObject>, "{}", "!value"},
        {"user payload must be a string", roundTrip<robot_platforms::objects::RequestUserDefinedObject>, R"({"payload":3})",
         "!value"},
        {"request with null args", roundTrip<RequestPtr>, R"({"command":"getpose","args":null,"extra":1})",
         R"({"command":"getpose","args":null})"},
        {"reply", roundTrip<ResponsePtr>, R"({"request_id":12,"result":{"x":1}})",
         R"({"request_id":12,"result":{"x":1}})"},
        {"reply with null result is none", roundTrip<ResponsePtr>, R"({"request_id":12,"result":null})", "null"},
        {"reply without id is none", roundTrip<ResponsePtr>, R"({"result":true})", "null"},
        {"reply with negative id", roundTrip<ResponsePtr>, R"({"request_id":-1,"result":1})", "!UInt range"},
    });
}

// The bytes are chosen to break a careless text form: a leading 0 would end a C string at once,
// and 255 never occurs in UTF-8, so the payload cannot simply be copied into a JSON string.
TEST(UserDefinedObjects, payload_bytes_round_trip) {
    robot_platforms::objects::ResponseUserDefinedObject response;
    response.payload = {0, 255, 255, 255, 7};
    response.result = 3;
    // The payload must be a string in JSON, so both directions of its text encoding are needed to
    // get the same five bytes back.
    const auto back = core::fromJson<robot_platforms::objects::ResponseUserDefinedObject>(core::toJson(response));
    EXPECT_EQ(response.payload, back.payload);
    EXPECT_EQ(3, back.result);
}

} // namespace
} // namespace vemo::robot_platforms::detail
