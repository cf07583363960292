/*
 * Runs the robot list against a real avahi-daemon started for the test, where the other widget
 * tests use a fake library. A robot is published as a service, and the list has to find, resolve
 * and show it with the announced host, address and port. The test is skipped when the daemon
 * cannot be started. The bus address must be set before anything browses, so the order of the
 * first steps matters.
 */
#include "robots/nrvn_auto_discovery_widget.h"

#include "app/robots/robot_manager_fixture.h"
#include "robots/nrvn_device_entry_view.h"
#include "support/app/avahi_namespace.h"
#include "support/app/fake_dns_sd_client.h"
#include "support/app/namespace_dns_sd_client.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vemo::kairon::pilot_deck::test {
namespace {

class NrvnAutoDiscoveryWidgetAvahiTest : public RobotManagerFixture {};

TEST_F(NrvnAutoDiscoveryWidgetAvahiTest, ARobotPublishedInTheNamespaceIsListed)
{
    AvahiNamespace avahi;
    // start() returns the reason for a failure; an empty text means that the daemon runs.
    if (const QString reason = avahi.start(); !reason.isEmpty())
        GTEST_SKIP() << "no avahi-daemon of our own: " << reason.toStdString();
    // Before the library's first use of the bus in this process.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", avahi.busAddress());
    ASSERT_TRUE(avahi.publish("Robot A", "_kairon._tcp", 1445));

    makeManager(quickOptions());
    QWidget mainWindow;
    AutoDiscoveryOptions options;
    options.context = context;
    options.dnsSd = std::make_shared<NamespaceDnsSdClient>();
    NrvnAutoDiscoveryWidget list(&mainWindow, nullptr, options);
    list.show();

    // Up to ten seconds, as browsing and resolving go through a real daemon.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.localCategory()->childCount() == 1; }, 10000));
    QTreeWidgetItem* row = list.localCategory()->child(0);
    EXPECT_EQ(list.entryOf(row)->name(), "Robot A");
    // The row carries its whole connection session as user data in column 0.
    const auto session = row->data(0, Qt::UserRole).value<NrvnBonjourConnectionSession>();
    // The type was published without the trailing dot; the reply brings it in full form.
    EXPECT_EQ(session.registeredType, "_kairon._tcp.");
    EXPECT_EQ(session.replyDomain, "local.");
    EXPECT_EQ(session.host, QString(AvahiNamespace::hostName) + ".local.");
    EXPECT_EQ(session.ip, AvahiNamespace::address);
    EXPECT_EQ(session.port, 1445);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
