// The user's cloud login and the application's OAuth token, for every cloud
// component: they ask here for a valid token before each request. Found in
// the application context by this type. Any thread; renewals are serialised.
#pragma once

#include <boost/optional.hpp>
#include <json/value.h>

#include <string>

namespace vemo::kairon::pilot_deck {

class ICloudAccountManager {
public:
    virtual ~ICloudAccountManager();

    // The client credential in base64, as it follows "Authorization: Basic ".
    virtual std::string getClientCredential() = 0;
    // The application token, renewed when 30 s or less are left; none when it cannot be had.
    virtual boost::optional<std::string> getAppToken() = 0;
    // A password grant, or with useSavedToken a renewal of the saved login of this
    // account; on success the login record is saved.
    virtual bool login(const std::string& account, const std::string& password, bool useSavedToken) = 0;
    // The signed-in account and its access token, renewed when 30 s or less are left.
    virtual boost::optional<std::string> getUserAccount() = 0;
    virtual boost::optional<std::string> getUserToken() = 0;
    // The user's profile; null without a user, without an answer or for any status but 200.
    virtual Json::Value getUser() = 0;
    // Whether the cloud knows a user with this account (an e-mail or mobile number).
    virtual bool accountExists(const std::string& account) = 0;
};

} // namespace vemo::kairon::pilot_deck
