// The cloud as the account service and its users see it in a test: the fake
// HTTPS server on 127.0.0.1 with a test certificate, the settings in a real
// data.db that point at it, a steady clock the test moves, and the account
// service under test in the fixture's own context. Test thread only.
#pragma once

#include "app/services/data_service_fixture.h"
#include "cloud/cloud_account_manager_service.h"
#include "cloud/cloud_settings.h"
#include "services/config_manager_service.h"
#include "support/fake_rest_robot.h"
#include "support/test_certificate.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class CloudFixture : public DataServiceFixture<ConfigManagerService> {
protected:
    static constexpr const char* credential = "pilotdeck-test-client:not-a-real-secret";

    CloudFixture()
    {
        context.addService(account);
        EXPECT_TRUE(context.startAllServices());
        service->setValue(CloudSettingKeys::baseUrl, QString::fromStdString(baseUrl()));
        service->setValue(CloudSettingKeys::caBundlePath, QString::fromStdString(certificate.caFile()));
        service->setValue(CloudSettingKeys::clientCredential, std::string(credential));
    }

    std::string baseUrl() const { return cloud.baseAddress() + ":" + std::to_string(cloud.port()); }

    static std::string tokenReply(const std::string& access, const std::string& refresh, long long expiresIn)
    {
        return "{\"access_token\":\"" + access + "\",\"refresh_token\":\"" + refresh +
               "\",\"expires_in\":" + std::to_string(expiresIn) + "}";
    }

    // Answers the password grant with these tokens, valid for `expiresIn` s.
    void signIn(const std::string& access = "user-access-1", const std::string& refresh = "user-refresh-1",
                long long expiresIn = 3600)
    {
        cloud.on("POST", "/oauth/token", FakeRestRobot::reply(200, tokenReply(access, refresh, expiresIn)));
        ASSERT_TRUE(account->login("user@example.com", "pass", false));
    }

    // Requests of the grant kind ("password", "refresh_token", "client_credentials").
    std::vector<pilotdeck::test::FakeRestRequest> grants(const std::string& kind) const
    {
        std::vector<pilotdeck::test::FakeRestRequest> found;
        for (const auto& request : cloud.requests())
            if (request.target == "/oauth/token" && request.body.find("grant_type=" + kind) != std::string::npos)
                found.push_back(request);
        return found;
    }

    std::size_t requestsTo(const std::string& targetStart) const
    {
        std::size_t count = 0;
        for (const auto& request : cloud.requests())
            count += request.target.rfind(targetStart, 0) == 0 ? 1 : 0;
        return count;
    }

    using FakeRestRobot = pilotdeck::test::FakeRestRobot;

    pilotdeck::test::TestCertificate certificate;
    FakeRestRobot cloud{certificate.certificateFile(), certificate.keyFile()};
    std::atomic<int64_t> clockMs{1000000};
    const std::string keyFile = folder.file("cloud_login.key");
    boost::shared_ptr<CloudAccountManagerService> account = CloudAccountManagerService::create(
        {boost::shared_ptr<context::IContext>(&context, [](context::IContext*) {}), [this] { return clockMs.load(); },
         keyFile, {}});
};

} // namespace vemo::kairon::pilot_deck::test
