/*
 * Checks how the account service signs in, renews, stores and reports cloud tokens, against a
 * scripted cloud that records each request. Tests sign in through the fixture, script the next
 * answer, move the clock where expiry matters, and then look at the result, the grants sent, the
 * saved record or the log. Where nothing may be sent, the proof is the request count. Times are in
 * milliseconds on the fixture's clock, while the lifetimes in token answers are in seconds.
 */
#include "app/cloud/cloud_fixture.h"

#include "system/util/base64.h"
#include "support/file_bytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QUrlQuery>

#include <sys/stat.h>


namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::FakeRestReply;
using pilotdeck::test::FakeRestRequest;
using pilotdeck::test::readFileBytes;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* accountSource = "srv.cloud.account_manager";

class CloudAccountTest : public CloudFixture {
protected:
    // Reads one field of a form body or query string with its percent escapes decoded. QUrlQuery
    // leaves '+' as it is, so a raw '+' and %2B give the same result here; a test of the encoding
    // itself must look at the raw body. An absent field gives an empty string.
    std::string formValue(const std::string& body, const char* name)
    {
        return QUrlQuery(QString::fromStdString(body)).queryItemValue(name, QUrl::FullyDecoded).toStdString();
    }
};

TEST_F(CloudAccountTest, a_user_token_is_renewed_once_30_seconds_or_less_are_left)
{
    signIn("user-access-1", "user-refresh-1", 100);
    // The token lives 100 s from here, so it ends at signedInAt + 100000.
    const int64_t signedInAt = clockMs;
    cloud.on("POST", "/oauth/token", FakeRestRobot::reply(200, tokenReply("user-access-2", "user-refresh-2", 100)));
    clockMs = signedInAt + 69999;  // 30.001 s left
    EXPECT_EQ(account->getUserToken(), boost::optional<std::string>("user-access-1"));
    EXPECT_TRUE(grants("refresh_token").empty());
    clockMs = signedInAt + 70000;  // exactly 30 s left
    EXPECT_EQ(account->getUserToken(), boost::optional<std::string>("user-access-2"));
    const auto refreshes = grants("refresh_token");
    ASSERT_EQ(refreshes.size(), 1u);
    // The refresh must spend the old refresh token; the new one comes only with the answer.
    EXPECT_EQ(formValue(refreshes[0].body, "refresh_token"), "user-refresh-1");
    EXPECT_EQ(refreshes[0].header("Authorization"),
              "Basic " + system::util::base64Encode(credential, std::string(credential).size()));
    // The refresh answer replaces the tokens, and the account name stays as signed in.
    EXPECT_EQ(account->getUserAccount(), boost::optional<std::string>("user@example.com"));
}

TEST_F(CloudAccountTest, a_failed_refresh_logs_the_answer_with_its_tokens_masked)
{
    // The second case answers 200 but brings no refresh token. That counts as a failure too, and
    // the access token in it must still be masked in the log.
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* line;
    };
    const Case cases[] = {
        {"refused", 401, "{\"error\":\"invalid_grant\",\"refresh_token\":\"user-refresh-1\"}",
         "failed to refresh user token, response code: 401, response:\n"
         "{\"error\":\"invalid_grant\",\"refresh_token\":\"***\"})"},
        {"no refresh token", 200, "{\"access_token\":\"leaked-access\",\"expires_in\":60}",
         "failed to refresh user token, can not parse the response, response:\n"
         "{\"access_token\":\"***\",\"expires_in\":60})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case signs in anew with 10 s left, so the getUserToken below has to refresh.
        signIn("user-access-1", "user-refresh-1", 10);
        // Removes the lines of the sign-in, because the check below accepts exactly one line.
        log.clear();
        cloud.on("POST", "/oauth/token", FakeRestRobot::reply(c.status, c.body));
        EXPECT_EQ(account->getUserToken(), boost::none);
        EXPECT_THAT(log.textsFrom(accountSource), ::testing::ElementsAre(c.line));
    }
}

TEST_F(CloudAccountTest, nobody_signed_in_sends_no_refresh_grant)
{
    // Any request would get a usable token, so a grant sent by mistake would show in the results
    // as well as in the count.
    cloud.onOther(FakeRestRobot::reply(200, tokenReply("a", "r", 3600)));
    EXPECT_EQ(account->getUserToken(), boost::none);
    EXPECT_EQ(account->getUserAccount(), boost::none);
    EXPECT_TRUE(account->getUser().isNull());
    EXPECT_EQ(cloud.requestCount(), 0u);
}

TEST_F(CloudAccountTest, a_saved_login_of_another_account_is_refused_without_a_request)
{
    signIn();
    // Taken after signIn, which sends requests of its own.
    const std::size_t before = cloud.requestCount();
    // With true as the last argument login uses the saved record and needs no password. The record
    // belongs to a different account, so it is refused locally.
    EXPECT_FALSE(account->login("someone@else.com", "", true));
    EXPECT_EQ(cloud.requestCount(), before);
}

TEST_F(CloudAccountTest, the_saved_login_is_sealed_in_data_db_and_read_back)
{
    signIn("user-access-1", "user-refresh-1", 10);
    // The record in the database file itself holds neither token as text.
    const std::string stored = sqlite("SELECT value FROM pd_config WHERE key = 'login_userToken';");
    EXPECT_THAT(stored, HasSubstr("user@example.com"));
    EXPECT_THAT(stored, HasSubstr("sealed:v1:"));
    // Searches the raw file, not just the row, so a plain copy left elsewhere in it would be found
    // as well.
    EXPECT_THAT(readFileBytes(database), Not(HasSubstr("user-access-1")));
    EXPECT_THAT(readFileBytes(database), Not(HasSubstr("user-refresh-1")));
    struct stat key {};
    ASSERT_EQ(::stat(keyFile.c_str(), &key), 0);
    // The mask drops the file type bits; only the owner may read or write the key.
    EXPECT_EQ(key.st_mode & 0777, 0600u);

    // A new program run: the saved login renews with the tokens it opened.
    auto second = CloudAccountManagerService::create(
        {boost::shared_ptr<context::IContext>(&context, [](context::IContext*) {}), [this] { return clockMs.load(); },
         keyFile, {}});
    cloud.on("POST", "/oauth/token", FakeRestRobot::reply(200, tokenReply("user-access-2", "user-refresh-2", 3600)));
    // The saved token has 10 s left, so this login has to renew. It can send the right refresh
    // token only if the second service opened the sealed record with the same key file.
    EXPECT_TRUE(second->login("user@example.com", "", true));
    const auto refreshes = grants("refresh_token");
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(formValue(refreshes[0].body, "refresh_token"), "user-refresh-1");
    EXPECT_EQ(second->getUserToken(), boost::optional<std::string>("user-access-2"));
}

TEST_F(CloudAccountTest, a_plain_record_from_before_is_still_read)
{
    // A record with both tokens as plain text and the expiry, a string of milliseconds, one hour
    // ahead.
    service->setValue("login_userToken",
                      std::string("{\"account\":\"user@example.com\",\"accessToken\":\"old-access\","
                                  "\"refreshToken\":\"old-refresh\",\"expire\":\"") +
                          std::to_string(clockMs + 3600000) + "\"}");
    EXPECT_TRUE(account->login("user@example.com", "", true));
    EXPECT_EQ(account->getUserToken(), boost::optional<std::string>("old-access"));
    EXPECT_EQ(cloud.requestCount(), 0u);  // still valid: nothing to renew
    // Saved again, now sealed.
    EXPECT_THAT(service->getValue("login_userToken")->toStdString(), Not(HasSubstr("old-access")));
}

TEST_F(CloudAccountTest, without_a_key_file_the_tokens_are_saved_plain_with_a_warning)
{
    // The folders in this path do not exist, so no key file can be created there.
    auto plain = CloudAccountManagerService::create(
        {boost::shared_ptr<context::IContext>(&context, [](context::IContext*) {}), [this] { return clockMs.load(); },
         folder.file("missing/folder/key"), {}});
    cloud.on("POST", "/oauth/token", FakeRestRobot::reply(200, tokenReply("user-access-1", "user-refresh-1", 60)));
    // Lack of a key must not stop the login; it changes only how the tokens are saved.
    ASSERT_TRUE(plain->login("user@example.com", "pass", false));
    EXPECT_THAT(service->getValue("login_userToken")->toStdString(), HasSubstr("user-access-1"));
    EXPECT_THAT(log.textsFrom(accountSource), ::testing::Contains(HasSubstr("saved as they are")));
}

TEST_F(CloudAccountTest, plus_and_ampersand_reach_the_server_intact)
{
    const std::string name = "a+b&c=d@example.com";
    const std::string password = "p+q&r%s";
    // App and user tokens come from the same address, so the grant type in the body decides which
    // one is answered.
    cloud.on("POST", "/oauth/token", [](const FakeRestRequest& request) {
        FakeRestReply reply;
        reply.body = request.body.find("client_credentials") != std::string::npos ? tokenReply("app-1", "", 3600)
                                                                                  : tokenReply("u", "r", 3600);
        return reply;
    });
    cloud.onOther(FakeRestRobot::reply(200, "{\"user_id\":\"42\"}"));
    ASSERT_TRUE(account->login(name, password, false));
    const auto passwords = grants("password");
    ASSERT_EQ(passwords.size(), 1u);
    EXPECT_EQ(formValue(passwords[0].body, "username"), name);
    EXPECT_EQ(formValue(passwords[0].body, "password"), password);
    // Checks the raw encoding, which formValue cannot tell apart: '+' in the name becomes %2B, '&'
    // %26, '=' %3D and '@' %40, while the plus in the scope stands for a space.
    EXPECT_THAT(passwords[0].body, ::testing::StartsWith("scope=read+write&grant_type=password&username=a%2Bb%26c%3Dd%40"));

    EXPECT_TRUE(account->accountExists(name));
    const auto requests = cloud.requests();
    const FakeRestRequest& check = requests.back();
    ASSERT_EQ(check.target.rfind("/api/users?", 0), 0u);
    EXPECT_EQ(formValue(check.target.substr(check.target.find('?') + 1), "account"), name);
    // The check is made with the app's token, not with the user token "u" from the login.
    EXPECT_EQ(check.header("Authorization"), std::optional<std::string>("Bearer app-1"));
    EXPECT_EQ(check.header("Accept"), std::optional<std::string>("application/vnd.norvane.user-v1.0+json"));
}

TEST_F(CloudAccountTest, account_checks_need_an_account_and_a_non_empty_user_id)
{
    cloud.on("POST", "/oauth/token", FakeRestRobot::reply(200, tokenReply("app-1", "", 3600)));
    EXPECT_FALSE(account->accountExists(""));
    EXPECT_EQ(cloud.requestCount(), 0u);
    struct Case {
        const char* body;
        bool exists;
    };
    const Case cases[] = {
        {"{\"user_id\":\"\"}", false},
        {"{\"user_id\":\"u-7\"}", true},
        {"{}", false},
        {"not json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The status is 404 in all four cases, yet "u-7" counts as existing: the user id in the
        // body decides, not the status.
        cloud.onOther(FakeRestRobot::reply(404, c.body));
        EXPECT_EQ(account->accountExists("user@example.com"), c.exists);
    }
    // One client-credentials grant, reused while it is valid.
    EXPECT_EQ(grants("client_credentials").size(), 1u);
}

TEST_F(CloudAccountTest, a_profile_is_only_a_200_answer)
{
    signIn();
    // The body holds an account field, so a result taken from the body alone would look like a
    // profile; the status has to be checked.
    cloud.on("GET", "/api/users", FakeRestRobot::reply(401, "{\"error\":\"unauthorized\",\"account\":\"x\"}"));
    EXPECT_TRUE(account->getUser().isNull());
    cloud.on("GET", "/api/users", FakeRestRobot::reply(200, "{\"account\":\"user@example.com\",\"name\":\"U\"}"));
    const Json::Value profile = account->getUser();
    EXPECT_EQ(profile["account"].asString(), "user@example.com");
    EXPECT_EQ(cloud.requests().back().header("Authorization"), std::optional<std::string>("Bearer user-access-1"));
}

TEST_F(CloudAccountTest, no_cloud_address_sends_nothing)
{
    // Emptied before the first call. The answer set next would satisfy any request, so the
    // failures below come from the address.
    service->setValue(CloudSettingKeys::baseUrl, std::string());
    cloud.onOther(FakeRestRobot::reply(200, tokenReply("a", "r", 3600)));
    EXPECT_FALSE(account->login("user@example.com", "pass", false));
    EXPECT_EQ(account->getAppToken(), boost::none);
    EXPECT_FALSE(account->accountExists("user@example.com"));
    EXPECT_EQ(cloud.requestCount(), 0u);
}

TEST_F(CloudAccountTest, no_log_line_holds_a_token_or_the_credential)
{
    signIn("user-access-1", "user-refresh-1", 10);
    // The failing answer carries tokens itself, since a failed refresh logs the response.
    cloud.on("POST", "/oauth/token", FakeRestRobot::reply(500, tokenReply("user-access-2", "user-refresh-2", 10)));
    EXPECT_EQ(account->getUserToken(), boost::none);
    // The Authorization header carries the credential in Base64, so that form is searched for as
    // well.
    const std::string encoded = system::util::base64Encode(credential, std::string(credential).size());
    for (const char* source : {accountSource, "NrvnHttpClient"})
        for (const std::string& line : log.textsFrom(source))
            for (const std::string& secret : {std::string("user-access"), std::string("user-refresh"),
                                              std::string(credential), encoded})
                EXPECT_THAT(line, Not(HasSubstr(secret))) << source;
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
