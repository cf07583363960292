/*
 * Obtains, caches and renews two separate tokens: one for the application itself and one for the
 * signed-in user. Public calls read the settings, take the lock, let the helpers renew what is
 * about to expire, and return copies. The profile and account queries first fetch a token this way
 * and then send their own request with the lock released. The user's login passes through
 * applyUserTokenReply() whether it comes from a password or a renewal, and is then written to the
 * settings store. The lock is not recursive, so nothing that holds it may call the public token
 * methods.
 */
#include "cloud/cloud_account_manager_service.h"

#include "cloud/cloud_form_value.h"
#include "cloud/cloud_token_reply.h"
#include "cloud/service_lookup.h"
#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"
#include "system/util/base64.h"
#include "system/util/clocks.h"
#include "system/util/json_text.h"

#include <boost/make_shared.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr int64_t renewalMarginMs = 30000;
constexpr const char* recordKey = "login_userToken";
constexpr const char* formContentType = "Content-Type: application/x-www-form-urlencoded";
constexpr const char* userMediaType = "Accept: application/vnd.norvane.user-v1.0+json";

bool validUntil(int64_t now, int64_t expire)
{
    // A token counts as expired 30 seconds early, so that it does not run out on its way to the
    // server. With expire at 100000 it is valid at 69999 and no longer at 70000.
    return now + renewalMarginMs < expire;
}

} // namespace

ICloudAccountManager::~ICloudAccountManager() = default;

boost::shared_ptr<CloudAccountManagerService> CloudAccountManagerService::create(CloudAccountOptions options)
{
    return boost::make_shared<CloudAccountManagerService>(std::move(options));
}

CloudAccountManagerService::CloudAccountManagerService(CloudAccountOptions options)
    : options_(std::move(options)), sealer_(options_.tokenKeyFile)
{
    addProvide(typeid(ICloudAccountManager));
}

boost::shared_ptr<context::IContext> CloudAccountManagerService::context() const
{
    return options_.context ? options_.context : context::getApplicationContext();
}

CloudSettings CloudAccountManagerService::settings() const
{
    return readCloudSettings(context());
}

int64_t CloudAccountManagerService::now() const
{
    return options_.nowMs ? options_.nowMs() : system::util::steadyClockMilliseconds();
}

CloudHttpOptions CloudAccountManagerService::httpOptions() const
{
    CloudHttpOptions http;
    http.useTls = true;
    http.resolve = options_.resolve;
    return http;
}

std::string CloudAccountManagerService::getClientCredential()
{
    // Needs no lock: it touches the settings and none of the guarded state.
    const std::string credential = settings().clientCredential;
    return system::util::base64Encode(credential.data(), credential.size());
}

CloudAccountManagerService::Reply CloudAccountManagerService::postToken(const CloudSettings& settings,
                                                                        const std::string& body)
{
    // Address, credential and TLS settings all come from the caller's one copy, so a settings
    // change in between cannot send one cloud's credential to another.
    Reply reply;
    const std::string credential = settings.clientCredential;
    const std::vector<std::string> headers{
        formContentType, "Authorization: Basic " + system::util::base64Encode(credential.data(), credential.size())};
    reply.code = CloudHttpClient(settings.tls)
                     .post(settings.baseUrl + "/oauth/token", body, reply.body, headers, httpOptions(), &reply.status);
    return reply;
}

CloudAccountManagerService::Reply CloudAccountManagerService::getJson(const CloudSettings& settings,
                                                                      const std::string& path,
                                                                      const std::string& token, bool withStatus)
{
    Reply reply;
    CloudHttpOptions http = httpOptions();
    // The status is read, but the request stays a single attempt.
    http.maxRetries = 0;
    // Without withStatus the reply's status stays 0, so such a caller must judge by code and body
    // only.
    reply.code = CloudHttpClient(settings.tls)
                     .get(settings.baseUrl + path, reply.body, {userMediaType, "Authorization: Bearer " + token}, http,
                          withStatus ? &reply.status : nullptr);
    return reply;
}

boost::optional<std::string> CloudAccountManagerService::getAppToken()
{
    const CloudSettings current = settings();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!requestAppToken(current))
        return boost::none;
    return appToken_;
}

bool CloudAccountManagerService::requestAppToken(const CloudSettings& settings)
{
    // Comes before the address check: a cached token is still handed out after the address has
    // been cleared.
    if (!appToken_.empty() && validUntil(now(), appTokenExpire_))
        return true;
    if (settings.baseUrl.empty())
        return false;
    const Reply reply = postToken(settings, "scope=read+write&grant_type=client_credentials");
    if (reply.code != 0 || reply.status != 200)
        return false;
    const auto token = parseCloudTokenReply(reply.body, false);
    if (!token)
        return false;
    appToken_ = token->accessToken;
    if (appToken_.empty())
        return false;
    // Set only for a non-empty token. An empty one has already returned above and, being empty,
    // forces a new request next time.
    appTokenExpire_ = expiryAfter(now(), token->expiresInSeconds);
    return true;
}

bool CloudAccountManagerService::login(const std::string& account, const std::string& password, bool useSavedToken)
{
    const CloudSettings current = settings();
    std::lock_guard<std::mutex> lock(mutex_);
    // The password is not used on this path. The stored record replaces the state in memory first,
    // then has to belong to the requested account. A token that is still valid is accepted without
    // a request.
    if (useSavedToken) {
        loadLoginRecord();
        if (account != account_ || !refreshUserToken(current))
            return false;
        saveLoginRecord();
        return true;
    }
    if (current.baseUrl.empty())
        return false;
    // Both values are form-encoded, since a raw "&" or "=" in a password would split the body into
    // wrong fields.
    const Reply reply = postToken(current, "scope=read+write&grant_type=password&username=" + cloudFormValue(account) +
                                               "&password=" + cloudFormValue(password));
    if (reply.code != 0 || reply.status != 200 || !applyUserTokenReply(account, reply.body))
        return false;
    saveLoginRecord();
    return true;
}

bool CloudAccountManagerService::applyUserTokenReply(const std::string& account, const std::string& body)
{
    // An empty account or an unreadable reply leaves the state as it was. Otherwise all four
    // fields are replaced together, and the result tells whether both tokens are present.
    const auto token = parseCloudTokenReply(body, true);
    if (account.empty() || !token)
        return false;
    account_ = account;
    accessToken_ = token->accessToken;
    refreshToken_ = token->refreshToken;
    expire_ = expiryAfter(now(), token->expiresInSeconds);
    return !accessToken_.empty() && !refreshToken_.empty();
}

bool CloudAccountManagerService::userTokenValid() const
{
    return !account_.empty() && !accessToken_.empty() && validUntil(now(), expire_);
}

bool CloudAccountManagerService::refreshUserToken(const CloudSettings& settings)
{
    // Must be checked with the lock held: a caller that waited while another one renewed finds the
    // new token here and sends nothing.
    if (userTokenValid())
        return true;
    // Nobody signed in: nothing to renew, and nothing is sent.
    if (refreshToken_.empty() || settings.baseUrl.empty())
        return false;
    const Reply reply = postToken(settings, "grant_type=refresh_token&refresh_token=" + cloudFormValue(refreshToken_));
    // The transfer failed and the state is untouched, so the next call tries again with the same
    // refresh token.
    if (reply.code != 0)
        return false;
    if (reply.status != 200) {
        logger_.error("failed to refresh user token, response code: %ld, response:\n%s)", reply.status,
                      maskCloudTokens(reply.body).c_str());
        return false;
    }
    // Passing account_ assigns it to itself, which std::string permits; a renewal keeps the
    // account and changes only the tokens and the expiry.
    if (!applyUserTokenReply(account_, reply.body)) {
        logger_.error("failed to refresh user token, can not parse the response, response:\n%s)",
                      maskCloudTokens(reply.body).c_str());
        return false;
    }
    // The reply may carry a new refresh token, so the stored record has to follow at once or a
    // later login from it could present an outdated one.
    saveLoginRecord();
    return true;
}

boost::optional<std::string> CloudAccountManagerService::renewedUserField(std::string CloudAccountManagerService::*field)
{
    const CloudSettings current = settings();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!refreshUserToken(current))
        return boost::none;
    // The copy is made while the lock is still held, so a renewal on another thread cannot change
    // the string halfway. The pointer to member lets both getters share one renewal path.
    return this->*field;
}

boost::optional<std::string> CloudAccountManagerService::getUserAccount()
{
    return renewedUserField(&CloudAccountManagerService::account_);
}

boost::optional<std::string> CloudAccountManagerService::getUserToken()
{
    return renewedUserField(&CloudAccountManagerService::accessToken_);
}

Json::Value CloudAccountManagerService::getUser()
{
    // Works on a copy of the token, so a slow profile request does not hold up other callers. A
    // null value is returned for every failure, including nobody being signed in.
    const auto token = getUserToken();
    if (!token || token->empty())
        return Json::Value();
    const Reply reply = getJson(settings(), "/api/users", *token, true);
    Json::Value profile;
    // An error body is no profile.
    if (reply.code != 0 || reply.status != 200 || !system::util::parseJsonText(reply.body, profile))
        return Json::Value();
    return profile;
}

bool CloudAccountManagerService::accountExists(const std::string& account)
{
    if (account.empty())
        return false;
    // Uses the application's token, so the check works before anyone has signed in. False means
    // either that no such account was found or that the question could not be answered.
    const auto token = getAppToken();
    if (!token)
        return false;
    const Reply reply = getJson(settings(), "/api/users?account=" + cloudFormValue(account), *token, false);
    Json::Value user;
    // The object check must come before the lookup by name below, because jsoncpp rejects that on
    // an array or a plain value.
    if (reply.code != 0 || !system::util::parseJsonText(reply.body, user) || !user.isObject())
        return false;
    const Json::Value& id = user["user_id"];
    // The id may be text or a number: 42 reads as "42" and counts, while a missing, null or empty
    // id does not.
    return (id.isString() || id.isNumeric()) && !id.asString().empty();
}

void CloudAccountManagerService::saveLoginRecord()
{
    // Called with the lock held. Without a settings store the login is simply not saved and lives
    // on in memory.
    const auto config = serviceOf<IConfigManager>(context());
    if (!config)
        return;
    auto access = sealer_.seal(accessToken_);
    auto refresh = sealer_.seal(refreshToken_);
    // Either both tokens are sealed or neither is; the record never mixes the two forms.
    if (!access || !refresh) {
        logger_.warn("the login's tokens cannot be sealed (no key file); they are saved as they are");
        access = accessToken_;
        refresh = refreshToken_;
    }
    const std::string record = writeCloudLoginRecord(account_, *access, *refresh, expire_);
    config->setValue(recordKey, QString::fromStdString(record));
}

void CloudAccountManagerService::loadLoginRecord()
{
    const auto config = serviceOf<IConfigManager>(context());
    if (!config)
        return;
    const auto text = config->getValue(recordKey);
    if (!text || text->isEmpty())
        return;
    // Each field found in the record replaces the one in memory, and a missing field leaves its
    // current value. When the access token cannot be opened but the refresh token can,
    // refreshUserToken() can still restore the login with a request.
    const CloudLoginRecord record = readCloudLoginRecord(text->toStdString());
    if (record.account)
        account_ = *record.account;
    // A token the key no longer opens is as good as none.
    if (record.accessToken)
        accessToken_ = sealer_.open(*record.accessToken).value_or(std::string());
    if (record.refreshToken)
        refreshToken_ = sealer_.open(*record.refreshToken).value_or(std::string());
    if (record.expire)
        expire_ = *record.expire;
}

} // namespace vemo::kairon::pilot_deck
