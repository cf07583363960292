// The IP and DHCP flows of a lidar's entry against the fake lidar: the
// 12-byte payloads on the wire, refused quads, cancel, and the reconnect.
#include "framegrabber/ipconfig/lidar_ip_config_dlg.h"
#include "framegrabber/ipconfig/lidar_network_config.h"
#include "framegrabber/lidar/lidar_model.h"
#include "framegrabber/panel/lidar_entry_view.h"
#include "framegrabber/plugin/frame_grabber_plugin.h"

#include "../lidar/lidar_test_helpers.h"

#include "context/application_context.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/fake_lidar/fake_lidar.h"

#include <QLineEdit>

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using pilotdeck::test::FakeLidar;
using pilotdeck::test::FakeLidarProfile;
using testing::ElementsAre;
using vemo::kairon::pilot_deck::FrameGrabberPlugin;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::LidarEntryView;
using vemo::kairon::pilot_deck::LidarIPConfigDlg;
using vemo::kairon::pilot_deck::LidarModel;
using vemo::kairon::pilot_deck::LidarPtr;
using vemo::kairon::pilot_deck::Octets;
using vemo::kairon::pilot_deck::test::ScriptedPromptRunner;

// Runs a lidar entry's IP and DHCP actions against a fake TCP lidar and checks the bytes it
// received. The first test covers the helpers for quads, ports and model support on their own. For
// the others the fixture initialises the plug-in on a fake host, and startLidar connects a lidar
// and builds its entry view. A scripted prompt runner answers the dialogs and boxes the entry
// opens and journals their texts in order, while configBytes picks the sent configuration out of
// the fake's recorded requests.
constexpr uint8_t setConf = 0x85;

// Tries the byte values upwards and returns the first whose name starts with the given text, so
// tests can ask for a family without fixing a byte.
uint8_t modelByteOf(const char* family)
{
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int byte = 0; byte < 256; ++byte) {
        if (LidarModel::name(static_cast<uint8_t>(byte)).startsWith(family)) return static_cast<uint8_t>(byte);
    }
    return 0;
}

// The request's payload after its 4-byte configuration key.
std::vector<uint8_t> configBytes(const FakeLidar& fake)
{
    for (const auto& request : fake.requests()) {
        // The first matching request wins and later ones are not seen, so a test that expects
        // nothing sent has to check before it sends. An empty result means no such request
        // arrived.
        if (request.code == setConf) return std::vector<uint8_t>(request.payload.begin() + 4, request.payload.end());
    }
    return {};
}

TEST(LidarNetworkConfig, quads_records_ports_and_models)
{
    using vemo::kairon::pilot_deck::parseDottedQuad;
    // The fallback of four zeros turns a refused quad into a failed comparison instead of a read
    // of an empty optional.
    EXPECT_EQ(parseDottedQuad("10.0.0.5").value_or(Octets{}), (Octets{10, 0, 0, 5}));
    EXPECT_EQ(parseDottedQuad("255.255.255.0").value_or(Octets{}), (Octets{255, 255, 255, 0}));
    // Among the refusals are a number above 255, too few and too many parts, an empty part,
    // letters, a sign and a leading space.
    for (const char* bad : {"300.1.1.1", "1.2.3", "1.2.3.4.5", "1..3.4", "a.b.c.d", "-1.2.3.4", " 1.2.3.4", ""})
        EXPECT_FALSE(parseDottedQuad(bad)) << bad;

    const auto config = vemo::kairon::pilot_deck::ipConfigOf({10, 0, 0, 5}, {255, 255, 255, 0}, {10, 0, 0, 1});
    // The first octet sits in the lowest byte: 10 gives 0x0A and 5 shifted by 24 bits gives
    // 0x05000000, together 0x0500000A. A little-endian machine stores that as 10, 0, 0, 5.
    EXPECT_EQ(config.address, 0x0500000Au) << "first octet first on the wire";
    EXPECT_EQ(config.mask, 0x00FFFFFFu);
    EXPECT_EQ(config.gateway, 0x0100000Au);

    // The port is what follows the colon, or the whole name when that is a number; a serial port's
    // name gives 0.
    EXPECT_EQ(vemo::kairon::pilot_deck::portOfLidarName("127.0.0.1:20108"), 20108);
    EXPECT_EQ(vemo::kairon::pilot_deck::portOfLidarName("8089"), 8089);
    EXPECT_EQ(vemo::kairon::pilot_deck::portOfLidarName("ttyUSB0"), 0);
    // The two abilities are separate: a C1 takes DHCP, while model 113 takes an IP configuration
    // but no DHCP. The flow tests below choose their models by this.
    EXPECT_TRUE(vemo::kairon::pilot_deck::acceptsDhcp(LidarModel::name(modelByteOf("C1"))));
    EXPECT_TRUE(vemo::kairon::pilot_deck::acceptsIpConfig(LidarModel::name(113)));
    EXPECT_FALSE(vemo::kairon::pilot_deck::acceptsDhcp(LidarModel::name(113)));
    EXPECT_FALSE(vemo::kairon::pilot_deck::acceptsIpConfig("A2R4 (34)"));
}

class LidarIpFlowTest : public testing::Test {
protected:
    // The plug-in must be initialised before its lidar manager is used, and the answer wait is set
    // before a test connects anything.
    void SetUp() override
    {
        ASSERT_TRUE(plugin->initialize(host));
        plugin->getLidarManager()->setLeastAnswerWait(pilotdeck::test::patientAnswerWait);
    }
    // Runs from user to used: the entry holds the plug-in and the lidar, so it goes first, then
    // the lidar, the plug-in's own shutdown, and the context's services last.
    void TearDown() override
    {
        entry.reset();
        lidar.reset();
        plugin->finalize();
        context->removeAllServices();
    }
    // A connected TCP lidar of the model on the fake (scanning when asked), and its
    // entry; callers stop on its failures, as the entry is missing then.
    void startLidar(uint8_t model, bool scanning = false)
    {
        FakeLidarProfile profile;
        profile.model = model;
        // The fake gets its model and scan before the connection, so the first questions already
        // meet the right lidar.
        fake->load(profile);
        fake->setScan(0x81, pilotdeck::test::revolutionSamples(360), 400);
        ASSERT_TRUE(plugin->getLidarManager()->connectTcpLidar("127.0.0.1", fake->port()));
        lidar = plugin->getLidarManager()->lidars().at(0);
        // Connecting through the manager puts the lidar in its list; the link itself is opened
        // here.
        ASSERT_TRUE(lidar->connect());
        if (scanning) {
            lidar->startScan();
            ASSERT_EQ(lidar->getStatus(), ILidar::statusScanning);
        }
        entry = std::make_unique<LidarEntryView>(nullptr, plugin, lidar);
    }
    // Fills in the three quads, presses Set and returns the dialog's result, which is not Accepted
    // while a quad is refused. The reference cast throws if some other dialog was opened.
    static int fill(QDialog& dialog, const char* ip, const char* mask, const char* gateway)
    {
        auto& ipDialog = dynamic_cast<LidarIPConfigDlg&>(dialog);
        ipDialog.ipForm()->edit()->setText(ip);
        ipDialog.maskForm()->edit()->setText(mask);
        ipDialog.gatewayForm()->edit()->setText(gateway);
        ipDialog.onIPConfigSetClicked_();
        return ipDialog.result();
    }

    // The host is built from the context, so the context has to be declared first.
    boost::shared_ptr<vemo::context::ApplicationContext> context = boost::make_shared<vemo::context::ApplicationContext>();
    boost::shared_ptr<vemo::kairon::pilot_deck::test::FakePluginHost> host =
        boost::make_shared<vemo::kairon::pilot_deck::test::FakePluginHost>(context);
    boost::shared_ptr<FrameGrabberPlugin> plugin = boost::make_shared<FrameGrabberPlugin>();
    std::unique_ptr<FakeLidar> fake = FakeLidar::onTcp();
    LidarPtr lidar;
    std::unique_ptr<LidarEntryView> entry;
};

TEST_F(LidarIpFlowTest, sends_the_twelve_bytes_and_reconnects_as_tcp)
{
    // An assertion inside startLidar only leaves that function; this wrapper makes the test stop
    // too, before it touches an entry that was never made.
    ASSERT_NO_FATAL_FAILURE(startLidar(113));
    ScriptedPromptRunner::Scope prompts;
    // Given before the press, because the dialog opens and closes within the slot call below.
    prompts->actOnDialog([](QDialog& dialog) { return fill(dialog, "127.0.0.1", "255.255.255.0", "127.0.0.254"); });
    entry->onBtnIPConfigClicked_();
    // Address, mask and gateway take four bytes each, in the order they are written.
    EXPECT_THAT(configBytes(*fake), ElementsAre(127, 0, 0, 1, 255, 255, 255, 0, 127, 0, 0, 254));
    EXPECT_THAT(prompts->journal(),
                ElementsAre("dialog Set Lidar IP",
                            "box Information: Successfully set the IP configuration, the current lidar will be "
                            "reconnected."));
    // The lidar object held by the test ends up disconnected, while the list still has a single
    // TCP lidar: the new address equals the old one, so no second entry appears.
    EXPECT_EQ(lidar->getStatus(), ILidar::statusDisconnected);
    const auto listed = plugin->getLidarManager()->lidars();
    ASSERT_EQ(listed.size(), 1u) << "the same address and port name the listed lidar";
    EXPECT_EQ(listed[0]->getType(), ILidar::linkTcp);
}

TEST_F(LidarIpFlowTest, refused_quads_keep_the_dialog_open_and_cancel_sends_nothing)
{
    // Started scanning, so that the stop before the dialog can be seen in the status.
    ASSERT_NO_FATAL_FAILURE(startLidar(113, true));
    ScriptedPromptRunner::Scope prompts;
    prompts->actOnDialog([](QDialog& dialog) {
        // Both attempts go to the same dialog, which shows that a refusal leaves it usable. Each
        // gives one warning naming the bad quad: first the address with 300, then the mask with
        // only three numbers.
        EXPECT_NE(fill(dialog, "127.0.0.300", "255.255.255.0", "0.0.0.0"), QDialog::Accepted);
        EXPECT_NE(fill(dialog, "127.0.0.1", "255.255.0", "0.0.0.0"), QDialog::Accepted);
        return static_cast<int>(QDialog::Rejected);
    });
    entry->onBtnIPConfigClicked_();
    EXPECT_EQ(lidar->getStatus(), ILidar::statusScanStopped) << "stopped before the dialog, even when cancelled";
    EXPECT_TRUE(configBytes(*fake).empty());
    EXPECT_THAT(prompts->journal(), ElementsAre("dialog Set Lidar IP",
                                                "box Warning: Not an address of four numbers from 0 to 255: 127.0.0.300",
                                                "box Warning: Not an address of four numbers from 0 to 255: 255.255.0"));
    // Model 113 has no DHCP, so the press ends in a warning. Its text carries the model name
    // without the number, then address and port.
    entry->onBtnDHCPConfigClicked_();
    EXPECT_EQ(prompts->journal().back(),
              "box Warning: The device is not supported to set DHCP. Lidar: B2R1-127.0.0.1:" + std::to_string(fake->port()));
}

TEST_F(LidarIpFlowTest, dhcp_sends_twelve_zero_bytes_and_keeps_the_connection)
{
    ASSERT_NO_FATAL_FAILURE(startLidar(modelByteOf("C1")));
    ScriptedPromptRunner::Scope prompts;
    // The confirmation is declined first. This has to come before the accepted press, as the fake
    // keeps its requests.
    prompts->answerBox(QMessageBox::Cancel);
    entry->onBtnDHCPConfigClicked_();
    EXPECT_TRUE(configBytes(*fake).empty());
    prompts->answerBox(QMessageBox::Ok);
    entry->onBtnDHCPConfigClicked_();
    EXPECT_THAT(configBytes(*fake), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(prompts->journal().back(), "box Information: Please connect Lidar to DHCP Server.");
    // Unlike the IP flow, which disconnects the lidar, this one leaves the link open.
    EXPECT_TRUE(lidar->isConnected());
}

} // namespace
