/*
 * Converts between untrusted JSON text and the typed values of a login. A grant is accepted whole
 * or refused, while a saved record is read member by member, so one bad member doesn't cost the
 * others. expiryAfter turns a lifetime in seconds into an instant in milliseconds, the unit of its
 * nowMs argument. maskCloudTokens works on the raw text without parsing, so it also handles bodies
 * that aren't valid JSON.
 */
#include "cloud/cloud_token_reply.h"

#include "system/util/json_text.h"
#include "system/util/number_text.h"

#include <json/value.h>

#include <limits>
#include <algorithm>
#include <cctype>

namespace vemo::kairon::pilot_deck {
namespace {

// Tests the stored type because jsoncpp's own integer checks also accept a real with a whole
// value; 3600.0 is refused here.
bool isInteger(const Json::Value& value)
{
    return value.type() == Json::intValue || value.type() == Json::uintValue;
}

// The object must already be known to be a JSON object. A missing name yields jsoncpp's null
// value, which isn't a string, so absent and mistyped members both give none.
boost::optional<std::string> stringMember(const Json::Value& object, const char* name)
{
    const Json::Value& member = object[name];
    if (!member.isString())
        return boost::none;
    return member.asString();
}

} // namespace

boost::optional<CloudTokenReply> parseCloudTokenReply(const std::string& body, bool withRefreshToken)
{
    Json::Value reply;
    if (!system::util::parseJsonText(body, reply) || !reply.isObject())
        return boost::none;
    const auto access = stringMember(reply, "access_token");
    const auto refresh = stringMember(reply, "refresh_token");
    const Json::Value& expiresIn = reply["expires_in"];
    if (!access || (withRefreshToken && !refresh) || !isInteger(expiresIn))
        return boost::none;
    CloudTokenReply token;
    token.accessToken = *access;
    // A refresh token that arrives unasked is still kept; without one the field is empty.
    token.refreshToken = refresh.value_or(std::string());
    // Seconds past the 64-bit range saturate.
    token.expiresInSeconds = expiresIn.type() == Json::uintValue && expiresIn.asUInt64() > uint64_t(INT64_MAX)
                                 ? std::numeric_limits<int64_t>::max()
                                 : expiresIn.asInt64();
    return token;
}

// Signed overflow is undefined, so each limit is tested before the arithmetic it protects: first
// the multiplication by 1000, then the addition. For example, 30 seconds after 1000 gives 31000.
int64_t expiryAfter(int64_t nowMs, int64_t seconds)
{
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    if (seconds > most / 1000)
        return most;
    if (seconds < least / 1000)
        return least;
    const int64_t span = seconds * 1000;
    // Written as a subtraction from the limit, because nowMs + span could itself overflow.
    if (span > 0 && nowMs > most - span)
        return most;
    if (span < 0 && nowMs < least - span)
        return least;
    return nowMs + span;
}

CloudLoginRecord readCloudLoginRecord(const std::string& text)
{
    CloudLoginRecord record;
    Json::Value saved;
    if (!system::util::parseJsonText(text, saved) || !saved.isObject())
        return record;
    record.account = stringMember(saved, "account");
    record.accessToken = stringMember(saved, "accessToken");
    record.refreshToken = stringMember(saved, "refreshToken");
    int64_t expire = 0;
    const auto expireText = stringMember(saved, "expire");
    // The number goes through a local variable, so record.expire stays unset when parsing fails.
    if (expireText && !expireText->empty() && system::util::parseInt64(*expireText, expire))
        record.expire = expire;
    return record;
}

std::string writeCloudLoginRecord(const std::string& account, const std::string& accessToken,
                                  const std::string& refreshToken, int64_t expire)
{
    Json::Value record(Json::objectValue);
    record["account"] = account;
    record["accessToken"] = accessToken;
    record["refreshToken"] = refreshToken;
    // Stored as text because readCloudLoginRecord accepts "expire" only as a string; a JSON number
    // would be dropped on the next read.
    record["expire"] = system::util::int64ToString(expire);
    return system::util::styledJsonText(record);
}

// Looks at each quote as a possible start of a token name. {"access_token":"abc","expires_in":60}
// becomes {"access_token":"***","expires_in":60}; values that aren't strings stay as they are.
std::string maskCloudTokens(const std::string& body)
{
    std::string masked;
    std::size_t copied = 0;
    std::size_t at = 0;
    while ((at = body.find('"', at)) != std::string::npos) {
        std::size_t after = std::string::npos;
        for (const std::string& name : {std::string("\"access_token\""), std::string("\"refresh_token\"")})
            if (body.compare(at, name.size(), name) == 0)
                after = at + name.size();
        if (after == std::string::npos) {
            ++at;
            continue;
        }
        const auto skipBlanks = [&](std::size_t from) {
            while (from < body.size() && std::isspace(static_cast<unsigned char>(body[from])))
                ++from;
            return from;
        };
        std::size_t value = skipBlanks(after);
        // Without a colon the quoted name is not a key, so the search goes on behind it.
        if (value >= body.size() || body[value] != ':') {
            at = after;
            continue;
        }
        value = skipBlanks(value + 1);
        if (value >= body.size() || body[value] != '"') {
            at = value;
            continue;
        }
        // To the closing quote; an escaped quote is part of the value. An open value runs to the end.
        std::size_t end = value + 1;
        // A backslash skips two characters, so the quote in a\"b doesn't end the value.
        while (end < body.size() && body[end] != '"')
            end += body[end] == '\\' ? 2 : 1;
        masked.append(body, copied, value - copied).append("\"***\"");
        // end may lie at or past the body's end when the value is never closed. The clamp keeps
        // copied a valid position, since the final append throws for one beyond the size.
        copied = at = std::min(end + 1, body.size());
    }
    return masked.append(body, copied, std::string::npos);
}

} // namespace vemo::kairon::pilot_deck
