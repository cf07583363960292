/*
 * Maps the two envelopes to and from JSON through member tables that the record codec walks. The
 * pointer codecs add the handling of empty pointers around it: an empty pointer encodes as null,
 * but only the response side can decode to one.
 */
#include "robot_platforms/detail/kairon_tcp_envelope_json.h"

#include "system/codec/json_record.h"

#include <boost/make_shared.hpp>

using vemo::robot_platforms::detail::KaironTcpRequest;
using vemo::robot_platforms::detail::KaironTcpResponse;
using RequestPtr = boost::shared_ptr<KaironTcpRequest>;
using ResponsePtr = boost::shared_ptr<KaironTcpResponse>;

VEMO_JSON_MEMBERS(KaironTcpRequest,
                  member("command", &KaironTcpRequest::command),
                  member("args", &KaironTcpRequest::args))
VEMO_JSON_MEMBERS(KaironTcpResponse,
                  member("request_id", &KaironTcpResponse::request_id),
                  member("result", &KaironTcpResponse::result))

Json::Value vemo::core::JsonCodec<RequestPtr>::encode(const RequestPtr& request) {
    return request ? encodeRecord(*request) : Json::Value();
}

RequestPtr vemo::core::JsonCodec<RequestPtr>::decode(const Json::Value& json) {
    // Always yields an object, never an empty pointer.
    return boost::make_shared<KaironTcpRequest>(decodeRecord<KaironTcpRequest>(json));
}

Json::Value vemo::core::JsonCodec<ResponsePtr>::encode(const ResponsePtr& response) {
    return response ? encodeRecord(*response) : Json::Value();
}

ResponsePtr vemo::core::JsonCodec<ResponsePtr>::decode(const Json::Value& json) {
    // Checked before the record is decoded, so {"request_id": 7} alone, or with a null result,
    // gives an empty pointer and not a half-filled response.
    if (memberOrNull(json, "request_id").isNull() || memberOrNull(json, "result").isNull()) {
        return ResponsePtr();
    }
    return boost::make_shared<KaironTcpResponse>(decodeRecord<KaironTcpResponse>(json));
}
