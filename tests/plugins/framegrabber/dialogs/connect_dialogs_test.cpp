// The manual connection and discovery dialogs offscreen, the discovery one
// over the DNS-SD test double; and a live discovery inside an avahi namespace.
#include "framegrabber/dialogs/auto_discover_lidar_dlg.h"
#include "framegrabber/dialogs/manual_connect_lidar_dlg.h"
#include "framegrabber/dialogs/tcp_server_widget.h"
#include "framegrabber/panel/lidars_widget.h"

#include "support/app/avahi_namespace.h"
#include "support/app/fake_dns_sd_client.h"
#include "support/app/namespace_dns_sd_client.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using vemo::kairon::pilot_deck::AutoDiscoverLidarDlg;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::LidarBonjourConnectionSession;
using vemo::kairon::pilot_deck::LidarsWidget;
using vemo::kairon::pilot_deck::ManualConnectLidarDlg;
using vemo::kairon::pilot_deck::TcpServerWidget;
using vemo::kairon::pilot_deck::test::FakeDnsSdClient;
using vemo::kairon::pilot_deck::test::ScriptedPromptRunner;

// Drives the connection dialogs by calling their button slots directly, then reads back the link
// type, address and port they settled on. The discovery tests share a fixture whose dialog browses
// through a fake DNS-SD client: a lidar is announced, its resolve is answered with a host and
// port, and the test runs the event loop until the row appears. A scripted prompt runner records
// error boxes where a dialog has nothing to connect to. The last test repeats the discovery with a
// real avahi daemon and is skipped when that can't start.
TEST(ManualConnectLidarDlg, tabs_defaults_and_the_chosen_device)
{
    ManualConnectLidarDlg dialog({"ttyUSB0", "pts/3"}, {"USB:3,7"});
    EXPECT_EQ(dialog.windowTitle(), "Connect Lidar");
    QTabWidget* tabs = dialog.tabs();
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), "USB");
    EXPECT_EQ(tabs->tabText(1), "Tcp Server");
    EXPECT_EQ(tabs->tabText(2), "Udp Server");
    EXPECT_EQ(tabs->tabText(3), "Terrox");
    // The USB tab has no port form, so the table starts at tab 1 and is read with i - 1: tab 3
    // expects "1445".
    const char* ports[] = {"20108", "8089", "1445"};
    for (int i = 1; i < 4; ++i) {
        auto* form = qobject_cast<TcpServerWidget*>(tabs->widget(i));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->portEdit()->text(), ports[i - 1]);
    }
    // Two serial ports and one USB device share a single list.
    ASSERT_EQ(dialog.deviceList()->count(), 3);

    // Serial ports come before USB devices, so index 2 is "USB:3,7" and index 1, used further
    // down, is "pts/3".
    dialog.deviceList()->setCurrentIndex(2);
    dialog.onBtnConnectClicked_();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.connectionType(), ILidar::linkUsb);
    EXPECT_EQ(dialog.address(), "USB:3,7");
    const auto usb = LidarsWidget::parseUsbAddress(dialog.address());
    ASSERT_TRUE(usb);
    EXPECT_EQ(usb->first, 3);
    EXPECT_EQ(usb->second, 7);

    // The same dialog is pressed again after it was accepted: type and address must follow the
    // latest press and keep nothing of the USB choice.
    dialog.deviceList()->setCurrentIndex(1);
    dialog.onBtnConnectClicked_();
    EXPECT_EQ(dialog.connectionType(), ILidar::linkSerial);
    EXPECT_EQ(dialog.address(), "pts/3");

    struct Row {
        int tab;
        int type;
        const char* port;
        int read;
    };
    // The port is free text. "30000" reads as 30000, while "x9" is no number and reads as 0
    // without changing the link type.
    for (const Row& row : {Row{1, ILidar::linkTcp, "30000", 30000}, Row{2, ILidar::linkUdp, "x9", 0},
                           Row{3, ILidar::linkMapping, "1445", 1445}}) {
        SCOPED_TRACE(row.tab);
        tabs->setCurrentIndex(row.tab);
        // No null check is needed here, as the loop over the tabs above already asserted the cast
        // for tabs 1 to 3.
        auto* form = qobject_cast<TcpServerWidget*>(tabs->widget(row.tab));
        form->addressEdit()->setText("127.0.0.1");
        form->portEdit()->setText(row.port);
        dialog.onBtnConnectClicked_();
        EXPECT_EQ(dialog.connectionType(), row.type);
        EXPECT_EQ(dialog.serverAddress(), "127.0.0.1");
        EXPECT_EQ(dialog.serverPort(), row.read);
    }
    tabs->setCurrentIndex(1);
    dialog.show();
    EXPECT_FALSE(vemo::kairon::pilot_deck::test::saveScreenshot(dialog, "framegrabber_connect_dialog").empty());
}

TEST(ManualConnectLidarDlg, an_empty_device_list_is_an_error_and_usb_texts_are_checked)
{
    // In place before the press, so that the error box lands in the journal instead of waiting for
    // a user.
    ScriptedPromptRunner::Scope prompts;
    ManualConnectLidarDlg dialog({}, {});
    dialog.onBtnConnectClicked_();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_THAT(prompts->journal(), ElementsAre("box Error: No available devices detected."));
    // Each text breaks one rule: the second number missing, a lower-case prefix, a trailing space,
    // the first number missing, and a number too large for 32 bits.
    for (const char* text : {"USB:3", "usb:3,7", "USB:3,7 ", "USB:,7", "USB:99999999999,1"})
        EXPECT_FALSE(LidarsWidget::parseUsbAddress(text)) << text;
}

class AutoDiscoverLidarDlgTest : public testing::Test {
protected:
    // Plays both halves of a discovery, the announcement and then the answer to the resolve it
    // must have caused. The assertion fails if no such resolve is waiting, but it leaves only this
    // helper, not the calling test.
    void announceResolved(const char* name, const char* host, uint16_t port)
    {
        dns->announce(name, kDNSServiceFlagsAdd, "_lidar._udp.", "local.");
        ASSERT_TRUE(dns->answerResolve(name, host, port));
    }
    // Gives the names in row order, so the tests check the order of the list too.
    std::vector<std::string> listed() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < dialog.deviceList()->count(); ++i)
            names.push_back(dialog.deviceList()->itemText(i).toStdString());
        return names;
    }

    // Declared before the dialog, whose initialiser takes it; members are built in the order they
    // are declared.
    std::shared_ptr<FakeDnsSdClient> dns = FakeDnsSdClient::create();
    AutoDiscoverLidarDlg dialog{dns};
};

TEST_F(AutoDiscoverLidarDlgTest, lists_each_record_once_with_its_address_and_port)
{
    // The key must equal the host name given in the resolve answer, final dot included, for the
    // address to be found.
    dns->hosts["lidar-a.local."] = {QHostAddress("127.0.0.1")};
    announceResolved("Lidar A", "lidar-a.local.", 8089);
    // Neither a repeated announcement nor a direct request for the same record may start a second
    // resolve.
    dns->announce("Lidar A", kDNSServiceFlagsAdd, "_lidar._udp.", "local.");
    dialog.resolveRecords_(vemo::kairon::pilot_deck::BonjourRecord("Lidar A", "_lidar._udp.", "local."));
    EXPECT_EQ(std::count(dns->calls.begin(), dns->calls.end(), "resolve Lidar A"), 1)
        << "a record is resolved once per refresh";
    announceResolved("Lidar B", "lidar-b.local.", 8090);
    // Rows may arrive only once the event loop runs. The assertion also guards the read of row 1
    // below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.deviceList()->count() == 2; }, 5000));
    EXPECT_THAT(listed(), ElementsAre("Lidar A", "Lidar B"));
    // No address was registered for lidar-b.local., yet the lidar is listed and keeps its port
    // 8090.
    const auto b = dialog.deviceList()->itemData(1).value<LidarBonjourConnectionSession>();
    EXPECT_EQ(b.resolvedAddress, "") << "a host without IPv4";
    EXPECT_EQ(b.port, 8090);

    dialog.deviceList()->setCurrentIndex(0);
    dialog.onBtnConnectClicked_();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The user picks no link type here: a discovered lidar is connected over UDP, with the address
    // and port stored in its row.
    EXPECT_EQ(dialog.connectionType(), ILidar::linkUdp);
    EXPECT_EQ(dialog.address(), "127.0.0.1");
    EXPECT_EQ(dialog.port(), 8089);
}

TEST_F(AutoDiscoverLidarDlgTest, refresh_brings_announced_lidars_back_and_withdrawn_ones_leave)
{
    dns->hosts["lidar-a.local."] = {QHostAddress("127.0.0.1")};
    announceResolved("Lidar A", "lidar-a.local.", 8089);
    announceResolved("Lidar B", "lidar-a.local.", 8090);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.deviceList()->count() == 2; }, 5000));

    // Flags without the add bit mean the service was withdrawn. The row must go at once, as the
    // next check doesn't wait.
    dns->announce("Lidar A", 0, "_lidar._udp.", "local.");
    EXPECT_THAT(listed(), ElementsAre("Lidar B"));

    // Refreshing empties the list and starts the once-per-refresh rule afresh, so Lidar B can be
    // resolved again. Lidar A isn't announced again and stays away.
    dialog.onBtnRefreshClicked_();
    EXPECT_EQ(dialog.deviceList()->count(), 0);
    announceResolved("Lidar B", "lidar-a.local.", 8090);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.deviceList()->count() == 1; }, 5000));
    EXPECT_THAT(listed(), ElementsAre("Lidar B"));

    ScriptedPromptRunner::Scope prompts;
    // Nothing is announced after this refresh, so the press finds an empty list.
    dialog.onBtnRefreshClicked_();
    dialog.onBtnConnectClicked_();
    EXPECT_THAT(prompts->journal(), ElementsAre("box Error: No available devices detected."));
}

TEST(AutoDiscoverLidarDlgLive, a_lidar_published_in_the_namespace_is_listed)
{
    vemo::kairon::pilot_deck::test::AvahiNamespace avahi;
    // An empty reason means the daemon started; otherwise the reason is shown with the skip.
    if (const QString reason = avahi.start(); !reason.isEmpty())
        GTEST_SKIP() << "no avahi-daemon of our own: " << reason.toStdString();
    // Set before the client is made, so that its avahi calls go to the namespace's bus and not to
    // the machine's own.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", avahi.busAddress());
    ASSERT_TRUE(avahi.publish("Lidar 7", "_lidar._udp", 8089));
    AutoDiscoverLidarDlg dialog(std::make_shared<vemo::kairon::pilot_deck::test::NamespaceDnsSdClient>());
    // A real daemon answers in its own time, so the wait is twice that of the tests on the fake.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.deviceList()->count() == 1; }, 10000));
    EXPECT_EQ(dialog.deviceList()->itemText(0), "Lidar 7");
    const auto session = dialog.deviceList()->itemData(0).value<LidarBonjourConnectionSession>();
    EXPECT_EQ(session.resolvedAddress, vemo::kairon::pilot_deck::test::AvahiNamespace::address);
    EXPECT_EQ(session.port, 8089);
}

} // namespace
