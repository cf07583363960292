// The cloud account: OAuth 2 tokens from "/oauth/token" (client-credentials,
// password and refresh-token grants) kept with their expiry on the steady
// clock, the user's login record in the settings ("login_userToken", its
// tokens sealed at rest), the profile and the account check. Every request
// goes through CloudHttpClient on the caller's thread; with no cloud address
// set nothing is sent and every answer is empty. One lock guards the state
// and serialises renewals: callers on several threads wait for one renewal
// and reuse its result.
#pragma once

#include "cloud/cloud_settings.h"
#include "cloud/cloud_token_sealer.h"
#include "cloud/i_cloud_account_manager.h"
#include "context/base_service.h"
#include "system/util/logger.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vemo::context {
class IContext;
} // namespace vemo::context

namespace vemo::kairon::pilot_deck {

struct CloudAccountOptions {
    // Where the settings store is found; null: the application context.
    boost::shared_ptr<context::IContext> context;
    // Milliseconds on the steady clock; empty: the system's.
    std::function<int64_t()> nowMs;
    // The key file that seals the saved tokens (in the data folder); empty: tokens are saved plain.
    std::string tokenKeyFile;
    // Names the HTTP client reaches without a lookup (tests).
    std::vector<std::string> resolve;
};

class CloudAccountManagerService : public context::BaseService<CloudAccountManagerService>,
                                   public ICloudAccountManager {
public:
    static boost::shared_ptr<CloudAccountManagerService> create(CloudAccountOptions options = {});

    explicit CloudAccountManagerService(CloudAccountOptions options);

    std::string getClientCredential() override;
    boost::optional<std::string> getAppToken() override;
    bool login(const std::string& account, const std::string& password, bool useSavedToken) override;
    boost::optional<std::string> getUserAccount() override;
    boost::optional<std::string> getUserToken() override;
    Json::Value getUser() override;
    bool accountExists(const std::string& account) override;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    struct Reply {
        int code = 0;
        long status = 0;
        std::string body;
    };

    // With the lock held.
    bool requestAppToken(const CloudSettings& settings);
    bool refreshUserToken(const CloudSettings& settings);
    bool applyUserTokenReply(const std::string& account, const std::string& body);
    bool userTokenValid() const;
    // The field once the user token is valid or was renewed.
    boost::optional<std::string> renewedUserField(std::string CloudAccountManagerService::*field);
    void saveLoginRecord();
    void loadLoginRecord();

    Reply postToken(const CloudSettings& settings, const std::string& body);
    Reply getJson(const CloudSettings& settings, const std::string& path, const std::string& token, bool withStatus);
    CloudHttpOptions httpOptions() const;
    boost::shared_ptr<context::IContext> context() const;
    CloudSettings settings() const;
    int64_t now() const;

    const CloudAccountOptions options_;
    const CloudTokenSealer sealer_;
    const system::util::Logger logger_{"srv.cloud.account_manager"};

    std::mutex mutex_;  // guards everything below; held through a renewal
    std::string appToken_;
    int64_t appTokenExpire_ = 0;
    std::string account_;
    std::string accessToken_;
    std::string refreshToken_;
    int64_t expire_ = 0;
};

} // namespace vemo::kairon::pilot_deck
