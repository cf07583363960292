/*
 * Builds request frames and reads reply texts. A request becomes an envelope, gains its id and is
 * written as one line plus the terminator. On the way back a text is parsed to JSON, decodeReply
 * checks and extracts the id and result, and replyErrorValue then reads an error out of that
 * result.
 */
#include "robot_platforms/detail/kairon_wire_format.h"

#include "robot_platforms/detail/kairon_reply_json_reader.h"
#include "robot_platforms/kairon/kairon_error_table.h"
#include "system/util/json_text.h"

#include <boost/make_shared.hpp>

#include <cstring>
#include <exception>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

int errorValueOfWord(const std::string& word)
{
    const kairon::KaironErrorRow* row = kairon::findKaironErrorWord(word);
    // An unknown word gives -1, so it stays distinct from 0, no error.
    return row != nullptr ? static_cast<int>(row->value) : -1;
}

} // namespace

Json::Value encodeRequestEnvelope(const KaironTcpRequest& request)
{
    Json::Value envelope(Json::objectValue);
    envelope["command"] = request.command;
    envelope["args"] = request.args;
    return envelope;
}

std::vector<char> encodeRequestFrame(const KaironTcpRequest& request, uint32_t requestId)
{
    Json::Value envelope = encodeRequestEnvelope(request);
    envelope["request_id"] = Json::UInt(requestId);
    const std::string text = system::util::compactJsonText(envelope) + "\n";
    // Sized for the text with its line feed plus four terminator bytes; a vector carries no
    // trailing zero.
    std::vector<char> frame(text.size() + kaironFrameTerminatorSize);
    std::memcpy(frame.data(), text.data(), text.size());
    std::memcpy(frame.data() + text.size(), kaironFrameTerminator, kaironFrameTerminatorSize);
    return frame;
}

bool parseReplyText(const char* text, std::size_t size, Json::Value& reply)
{
    // The reader needs writable text with spare room behind it, which the caller's const text does
    // not promise. The vector starts zeroed, so the byte after the copied text is 0.
    std::vector<char> copy(size + 1 + replyJsonPadding);
    std::memcpy(copy.data(), text, size);
    return readReplyJson(copy.data(), size, reply);
}

bool parseReplyFrame(char* text, std::size_t size, Json::Value& reply)
{
    return readReplyJson(text, size, reply);
}

boost::shared_ptr<KaironTcpResponse> decodeReply(Json::Value reply)
{
    if (!reply.isObject() || !reply.isMember("request_id") || !reply.isMember("result"))
        return {};
    const Json::Value& id = reply["request_id"];
    Json::Value& result = reply["result"];
    // Only integers that fit: 7.5 or true must not answer request 7 or 1.
    if (!id.isUInt() || result.isNull())
        return {};
    auto response = boost::make_shared<KaironTcpResponse>();
    response->request_id = id.asUInt();
    // Swapped, not copied, since a result may be many megabytes; the reply is this function's own
    // copy.
    response->result.swap(result);
    return response;
}

boost::optional<int> replyErrorValue(const Json::Value& result)
{
    // Read only when "code" is 0 and the word is not "done", in this order.
    try {
        // A result without both members carries no error report and counts as success.
        if (!result.isObject() || !result.isMember("codestr") || !result.isMember("code"))
            return 0;
        const Json::Value& code = result["code"];
        if (!code.isUInt())
            return boost::none;  // a real, a boolean, a negative number, a text...
        // A code other than 0 also returns 0, and the word is not looked at: code 3 with any
        // "codestr" gives 0.
        if (code.asUInt() != 0)
            return 0;
        const std::string word = result["codestr"].asString();
        if (word == "done")
            return 0;
        return errorValueOfWord(word);
    } catch (const std::exception&) {
        // Reached when "codestr" is an object or array, which asString refuses by throwing.
        return boost::none;
    }
}

} // namespace vemo::robot_platforms::detail
