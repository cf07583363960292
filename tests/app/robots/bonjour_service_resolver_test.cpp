/*
 * Drives the resolver over a fake DNS-SD library: a test calls resolve(), lets the fake answer
 * with a host and port, and reads the outcome as text. Successful results arrive through the Qt
 * event loop and have to be waited for, while errors are checked directly after the call that
 * causes them. The resolver handles one record at a time. Whether it frees itself after a result
 * depends on the cleanup flag given to make(), and the order of calls on the fake shows when a
 * resolution was ended.
 */
#include "host_api/robots/bonjour_service_resolver.h"

#include "support/app/fake_dns_sd_client.h"

#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const BonjourRecord robotA("Robot A", "_kairon._tcp.", "local.");
const BonjourRecord robotB("Robot B", "_kairon._tcp.", "local.");

// Results and errors of one resolver, as text.
class ResolverTest : public ::testing::Test {
protected:
    // Called by each test instead of a constructor because the cleanup flag differs. Nothing can
    // be resolved before it has run.
    void make(bool cleanupAfterResolve)
    {
        resolver = std::make_unique<BonjourServiceResolver>(nullptr, cleanupAfterResolve, dnsSd);
        QObject::connect(resolver.get(), &BonjourServiceResolver::bonjourRecordResolved,
                         [this](const BonjourRecord& r, const QString& host, int port, const QString& ip) {
                             results.push_back(r.serviceName.toStdString() + " " + host.toStdString() + ":" +
                                               std::to_string(port) + " " + ip.toStdString());
                         });
        QObject::connect(resolver.get(), &BonjourServiceResolver::error,
                         [this](const BonjourRecord& r, DNSServiceErrorType err) {
                             results.push_back("error " + r.serviceName.toStdString() + " " + std::to_string(err));
                         });
    }

    bool waitForResults(std::size_t count)
    {
        // Runs the event loop until enough results are in, or gives up after two seconds. The
        // count is the total since the test began, so a second result is awaited with 2, not 1.
        return QTest::qWaitFor([&] { return results.size() >= count; }, 2000);
    }

    std::shared_ptr<FakeDnsSdClient> dnsSd = FakeDnsSdClient::create();
    std::unique_ptr<BonjourServiceResolver> resolver;
    std::vector<std::string> results;
};

TEST_F(ResolverTest, ReportsHostPortAndTheFirstIPv4Address)
{
    // An IPv6 address comes first and a second IPv4 address last, so neither "take the first" nor
    // "take the last" would give 192.168.7.21.
    dnsSd->hosts["robot-a.local."] = {QHostAddress("fe80::1"), QHostAddress("192.168.7.21"),
                                      QHostAddress("10.0.0.9")};
    // Without cleanup the resolution stays open after a result, which lets the fake answer it a
    // second time below.
    make(false);
    resolver->resolve(robotA);
    ASSERT_TRUE(dnsSd->answerResolve("Robot A", "robot-a.local.", 1445));
    ASSERT_TRUE(waitForResults(1));
    // Another port shows that the byte order is undone, not assumed.
    ASSERT_TRUE(dnsSd->answerResolve("Robot A", "robot-a.local.", 0x1234));
    // 0x1234 is 4660; with its two bytes swapped it would read 13330.
    ASSERT_TRUE(waitForResults(2));
    EXPECT_THAT(results, ElementsAre("Robot A robot-a.local.:1445 192.168.7.21", "Robot A robot-a.local.:4660 192.168.7.21"));
}

TEST_F(ResolverTest, AHostWithoutIPv4IsReportedWithTheAddressItHad)
{
    dnsSd->hosts["robot-a.local."] = {QHostAddress("192.168.7.21")};
    dnsSd->hosts["robot-b.local."] = {QHostAddress("fe80::2")};
    make(false);
    resolver->resolve(robotA);
    ASSERT_TRUE(dnsSd->answerResolve("Robot A", "robot-a.local.", 1445));
    ASSERT_TRUE(waitForResults(1));
    // This host has only an IPv6 address, so the result carries the new host name with the IPv4
    // address of the earlier answer.
    ASSERT_TRUE(dnsSd->answerResolve("Robot A", "robot-b.local.", 1445));
    ASSERT_TRUE(waitForResults(2));
    // A host the fake has no addresses for is still reported, again with the address kept from the
    // first answer.
    ASSERT_TRUE(dnsSd->answerResolve("Robot A", "unknown.local.", 1445));
    ASSERT_TRUE(waitForResults(3));
    EXPECT_THAT(results, ElementsAre("Robot A robot-a.local.:1445 192.168.7.21", "Robot A robot-b.local.:1445 192.168.7.21",
                                     "Robot A unknown.local.:1445 192.168.7.21"));
}

TEST_F(ResolverTest, ASecondRecordWhileResolvingIsRefusedWithAWarning)
{
    make(false);
    resolver->resolve(robotA);
    // Registered before the call, since it applies to messages logged afterwards.
    QTest::ignoreMessage(QtWarningMsg, "resolve in process, aborting");
    resolver->resolve(robotB);
    // Gives a wrongly queued result or error the chance to arrive before the checks for silence.
    QTest::qWait(10);
    EXPECT_THAT(results, IsEmpty());
    EXPECT_THAT(dnsSd->calls, ElementsAre("resolve Robot A"));
}

TEST_F(ResolverTest, CleanupAfterEachResultTakesNewWork)
{
    dnsSd->hosts["robot-a.local."] = {QHostAddress("192.168.7.21")};
    make(true);
    resolver->resolve(robotA);
    ASSERT_TRUE(dnsSd->answerResolve("Robot A", "robot-a.local.", 1445));
    ASSERT_TRUE(waitForResults(1));
    // The result is delivered before the resolution is ended. Resolving the next record without
    // this wait could meet a resolver that is still busy and be refused.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dnsSd->openResolutions().empty(); }, 2000));
    resolver->resolve(robotB);
    // A fresh resolution starts without the earlier address.
    ASSERT_TRUE(dnsSd->answerResolve("Robot B", "unknown.local.", 1445));
    ASSERT_TRUE(waitForResults(2));
    // The second text ends in a space because the address after it is empty.
    EXPECT_THAT(results, ElementsAre("Robot A robot-a.local.:1445 192.168.7.21", "Robot B unknown.local.:1445 "));
    EXPECT_THAT(dnsSd->calls, ElementsAre("resolve Robot A", "end Robot A", "resolve Robot B"));
}

TEST_F(ResolverTest, ErrorsNameTheRecord)
{
    make(false);
    // The start itself fails, so the resolver is not left busy: the next record is accepted
    // without any cleanup in between.
    dnsSd->nextError = kDNSServiceErr_NoSuchName;
    resolver->resolve(robotA);
    dnsSd->nextError = kDNSServiceErr_NoError;
    resolver->resolve(robotB);
    // Here the start succeeds and the failure comes with the reply, so both ways to fail are
    // covered. No wait is needed before the check.
    ASSERT_TRUE(dnsSd->answerResolve("Robot B", "", 0, kDNSServiceErr_Unknown));
    EXPECT_THAT(results, ElementsAre("error Robot A " + std::to_string(kDNSServiceErr_NoSuchName),
                                     "error Robot B " + std::to_string(kDNSServiceErr_Unknown)));
}

TEST_F(ResolverTest, WithoutASocketTheReferenceStaysHeldUntilCleanup)
{
    make(false);
    // The library accepts the call but gives no socket. The resolver reports an error and yet
    // counts as busy, which is why the next resolve() is refused with the warning.
    dnsSd->nextWithoutSocket = true;
    resolver->resolve(robotA);
    QTest::ignoreMessage(QtWarningMsg, "resolve in process, aborting");
    resolver->resolve(robotB);
    EXPECT_THAT(results, ElementsAre("error Robot A " + std::to_string(kDNSServiceErr_Invalid)));
    // Invoked by name through Qt's meta-object system, so the slot must keep this exact name. The
    // fake then sees "end Robot A", and Robot B can be resolved.
    ASSERT_TRUE(QMetaObject::invokeMethod(resolver.get(), "cleanupResolve_"));
    dnsSd->nextWithoutSocket = false;
    resolver->resolve(robotB);
    EXPECT_THAT(dnsSd->calls, ElementsAre("resolve Robot A", "end Robot A", "resolve Robot B"));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
