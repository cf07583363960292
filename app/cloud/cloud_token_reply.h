// Readers of what comes from outside the account service: the body of a token
// grant from "/oauth/token" and the saved login record of "login_userToken"
// (the settings file can be edited by hand), plus the masking of tokens in a
// server body that is logged. Pure, any thread.
#pragma once

#include <boost/optional.hpp>

#include <cstdint>
#include <string>

namespace vemo::kairon::pilot_deck {

struct CloudTokenReply {
    std::string accessToken;
    std::string refreshToken;  // empty in a client-credentials grant
    int64_t expiresInSeconds = 0;
};

// An object whose "access_token" is a string and "expires_in" an integer; with
// withRefreshToken also a string "refresh_token". Otherwise none.
boost::optional<CloudTokenReply> parseCloudTokenReply(const std::string& body, bool withRefreshToken);

// The instant `seconds` after `nowMs`, saturated at the ends of the 64-bit range.
int64_t expiryAfter(int64_t nowMs, int64_t seconds);

// The members of a saved login record, each only when present with the right type.
struct CloudLoginRecord {
    boost::optional<std::string> account;
    boost::optional<std::string> accessToken;
    boost::optional<std::string> refreshToken;
    boost::optional<int64_t> expire;
};

// Text that does not parse as a JSON object gives a record with no members;
// an "expire" that is not decimal text is left out.
CloudLoginRecord readCloudLoginRecord(const std::string& text);
// Styled JSON with the four members as strings.
std::string writeCloudLoginRecord(const std::string& account, const std::string& accessToken,
                                  const std::string& refreshToken, int64_t expire);

// The body with the values of "access_token" and "refresh_token" replaced by "***".
std::string maskCloudTokens(const std::string& body);

} // namespace vemo::kairon::pilot_deck
