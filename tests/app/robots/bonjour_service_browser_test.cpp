/*
 * Drives the browser over a fake DNS-SD library and checks which signals come out, and in which
 * order. A test starts browsing, then feeds announcements and withdrawals through the fake; the
 * fixture turns the browser's four signals into lines of one shared vector, so order across
 * different signals can be compared too. Replies count only after browse() has been called. The
 * last test bypasses the fake and hands the reply to the browser itself.
 */
#include "host_api/robots/bonjour_service_browser.h"

#include "support/app/fake_dns_sd_client.h"

#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;

// Every signal of the browser in order, as text.
class BrowserTest : public ::testing::Test {
protected:
    BrowserTest()
    {
        QObject::connect(&browser, &BonjourServiceBrowser::bonjourRecordsAdded,
                         [this](const BonjourRecord& r) { signals_.push_back("added " + r.serviceName.toStdString()); });
        QObject::connect(&browser, &BonjourServiceBrowser::bonjourRecordsRemoved, [this](const BonjourRecord& r) {
            signals_.push_back("removed " + r.serviceName.toStdString());
        });
        QObject::connect(&browser, &BonjourServiceBrowser::currentBonjourRecordsChanged,
                         [this](const QList<BonjourRecord>& list) {
                             // Each name brings its own leading space, so an empty list is
                             // recorded as plain "list".
                             std::string text = "list";
                             for (const BonjourRecord& r : list)
                                 text += " " + r.serviceName.toStdString();
                             signals_.push_back(text);
                         });
        QObject::connect(&browser, &BonjourServiceBrowser::error,
                         [this](DNSServiceErrorType err) { signals_.push_back("error " + std::to_string(err)); });
    }

    std::shared_ptr<FakeDnsSdClient> dnsSd = FakeDnsSdClient::create();
    // Built from dnsSd, so it has to stay declared after it; members are initialised in
    // declaration order.
    BonjourServiceBrowser browser{nullptr, dnsSd};
    std::vector<std::string> signals_;
};

TEST_F(BrowserTest, AnnouncementsKeepTheListOfCurrentRecords)
{
    browser.browse("_kairon._tcp");
    EXPECT_THAT(dnsSd->calls, ElementsAre("browse _kairon._tcp"));

    dnsSd->announce("Robot A");
    // The repeat is not reported as added again, but the list signal is sent once more.
    dnsSd->announce("Robot A");
    // Withdrawn before it was ever announced: only the list is told.
    dnsSd->announce("Robot X", 0);
    // With flags 0 the add bit is missing, which makes this a withdrawal. The record was known, so
    // "removed" comes first and then the list, now empty.
    dnsSd->announce("Robot A", 0);
    EXPECT_THAT(signals_, ElementsAre("added Robot A", "list Robot A", "list Robot A", "list Robot A", "removed Robot A",
                                      "list"));
}

TEST_F(BrowserTest, ABurstIsAnnouncedOnceAfterItsLastReply)
{
    browser.browse("_kairon._tcp");
    dnsSd->announce("Robot A", kDNSServiceFlagsAdd | kDNSServiceFlagsMoreComing);
    dnsSd->announce("Robot B", kDNSServiceFlagsAdd | kDNSServiceFlagsMoreComing);
    // No MoreComing flag here, which ends the burst: three added signals, but a single list signal
    // naming all three.
    dnsSd->announce("Robot C");
    EXPECT_THAT(signals_, ElementsAre("added Robot A", "added Robot B", "added Robot C", "list Robot A Robot B Robot C"));
}

TEST_F(BrowserTest, RecordsDifferingInTypeOrDomainAreDistinct)
{
    browser.browse("_kairon._tcp");
    dnsSd->announce("Robot A", kDNSServiceFlagsAdd, "_kairon._tcp.", "local.");
    dnsSd->announce("Robot A", kDNSServiceFlagsAdd, "_kairon._tcp.", "example.");
    // Same name and domain as the first record but another type, so it matches neither entry.
    // Nothing is removed and the list signal still names both.
    dnsSd->announce("Robot A", 0, "_other._tcp.", "local.");
    EXPECT_THAT(signals_, ElementsAre("added Robot A", "list Robot A", "added Robot A", "list Robot A Robot A",
                                      "list Robot A Robot A"));
}

TEST_F(BrowserTest, LibraryErrorsArriveOnlyAsTheErrorSignal)
{
    dnsSd->nextError = kDNSServiceErr_Unknown;
    browser.browse("_kairon._tcp");
    EXPECT_THAT(signals_, ElementsAre("error " + std::to_string(kDNSServiceErr_Unknown)));

    // A second browser on the same fake. The fixture listens to its own browser only, hence the
    // separate spy.
    BonjourServiceBrowser noSocket(nullptr, dnsSd);
    QSignalSpy errors(&noSocket, &BonjourServiceBrowser::error);
    dnsSd->nextError = kDNSServiceErr_NoError;
    // The library call itself succeeds here, but yields no socket to read replies from; the
    // browser reports that as kDNSServiceErr_Invalid.
    dnsSd->nextWithoutSocket = true;
    noSocket.browse("_kairon._tcp");
    // Must be fatal: the next line reads the first recorded signal, which has to exist.
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<DNSServiceErrorType>(), kDNSServiceErr_Invalid);
}

TEST_F(BrowserTest, AnErrorReplyChangesNoRecord)
{
    browser.browse("_kairon._tcp");
    // The add flag and a complete record are given on purpose, so the error code alone is what
    // keeps the record out. Not even a list signal follows.
    browser.onBrowseReply(kDNSServiceFlagsAdd, 0, kDNSServiceErr_NoMemory, "Robot A", "_kairon._tcp.", "local.");
    EXPECT_THAT(signals_, ElementsAre("error " + std::to_string(kDNSServiceErr_NoMemory)));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
