/*
 * Checks the widget that stands for one robot: how it shows info rows and connection state, what
 * its menu offers, and how an edit travels from the widget to the stored robots. Edits are made by
 * calling onEditDevice directly with a name, an avatar and an address. The tests then compare the
 * labels, the addressChanged signal and the rows in the robot info service, since an edit may
 * touch some of them and leave others alone. Tests that expect a changed row store that row first.
 * The details window is opened through the entry, which also gives it up again.
 */
#include "robots/nrvn_device_entry_view.h"

#include "app/robots/robot_manager_fixture.h"
#include "robots/nrvn_edit_robot_info_widget.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Third in the avatar list, so it is expected at row 2, counting from zero.
const char* const avatar3 = ":/Robots/res/robots/robot_avatar_03.png";

class NrvnDeviceEntryViewTest : public RobotManagerFixture {
protected:
    std::unique_ptr<NrvnDeviceEntryView> makeEntry(const QString& name, int type, bool connected = false)
    {
        return std::make_unique<NrvnDeviceEntryView>(name, type, connected, QString(), nullptr, context);
    }

    // Finds the label by object name and does not check the result, so a renamed label crashes the
    // test instead of failing an expectation.
    static QString label(NrvnDeviceEntryView& entry, const char* name)
    {
        return entry.findChild<QLabel*>(name)->text();
    }
    static QString style(NrvnDeviceEntryView& entry, const char* name)
    {
        return entry.findChild<QLabel*>(name)->styleSheet();
    }

    // Gives one string per stored robot, "host@ip:port avatar". The avatar is looked up under kind
    // 2, the kind used for the rows stored here. "?" would mean that no avatar was found, while a
    // string ending in a blank means that an empty one is stored.
    std::vector<std::string> remembered()
    {
        std::vector<NrvnRobotTcpConnectSession> sessions;
        robotInfo->listRobots(sessions);
        std::vector<std::string> rows;
        for (const auto& s : sessions)
            rows.push_back(s.host + "@" + s.ip + ":" + std::to_string(s.port) + " " +
                           robotInfo->getAvatar(QString::fromStdString(s.host), 2).value_or("?").toStdString());
        return rows;
    }
};

TEST_F(NrvnDeviceEntryViewTest, BriefInfoRowsKeepTheirPlaceAndAreEscaped)
{
    // The markup in the name must appear literally. The name label does this with plain text
    // format, while the info label is built as HTML and has to escape its values.
    auto entry = makeEntry("Robot <b>A</b>", NrvnDeviceEntryView::connectTypeDiscovered);
    EXPECT_EQ(label(*entry, "BriefInfo"), "No information.");
    EXPECT_EQ(label(*entry, "DeviceName"), "Robot <b>A</b>");
    EXPECT_EQ(entry->findChild<QLabel*>("DeviceName")->textFormat(), Qt::PlainText);

    entry->setInfo("Method", "auto discovery");
    entry->setAddress("10.0.0.7:1445");
    // Setting "Method" a second time replaces the value where it stands, so it still comes before
    // "Address" instead of moving to the end.
    entry->setInfo("Method", "<i>tcp/ip</i>");
    entry->updateBriefInfo();
    EXPECT_EQ(label(*entry, "BriefInfo"),
              "<p style = 'margin: 3px;'>Method: &lt;i&gt;tcp/ip&lt;/i&gt;</p>"
              "<p style = 'margin: 3px;'>Address: 10.0.0.7:1445</p><p></p>");
}

TEST_F(NrvnDeviceEntryViewTest, StatesColourTheLabelsAndTheButton)
{
    auto entry = makeEntry("Robot A", NrvnDeviceEntryView::connectTypeAddress, true);
    auto* button = entry->findChild<QPushButton*>("ConnectButton");
    EXPECT_EQ(label(*entry, "DeviceState"), "Connected");
    EXPECT_EQ(button->text(), "Disconnect");
    EXPECT_EQ(style(*entry, "DeviceName"), "QLabel { color: #61DE67; }");

    // Not being seen outranks being connected for the name colour: green turns grey although the
    // connection has not changed.
    entry->setDiscovered(false);
    EXPECT_EQ(style(*entry, "DeviceName"), "QLabel { color: #9a9a9a; }");
    // Disconnecting whitens the name even while the robot is not seen.
    entry->setConnected(false);
    EXPECT_EQ(style(*entry, "DeviceName"), "QLabel { color: white; }");
    EXPECT_EQ(style(*entry, "DeviceState"), "QLabel { color: #9a9a9a; }");
    EXPECT_EQ(label(*entry, "DeviceState"), "Disconnected");

    QSignalSpy requests(entry.get(), &NrvnDeviceEntryView::connectToDevice);
    entry->onSelectionChanged(true);
    entry->show();
    QTest::mouseClick(button, Qt::LeftButton);
    // The click alone moves the label to "Connecting"; nothing has answered yet. The signal's
    // argument is true because the entry was disconnected and so asks for a connection.
    EXPECT_EQ(label(*entry, "DeviceState"), "Connecting");
    ASSERT_EQ(requests.count(), 1);
    EXPECT_TRUE(requests.at(0).at(0).toBool());
}

TEST_F(NrvnDeviceEntryViewTest, MenuOffersDropOnlyForAddressedRobotsNotConnected)
{
    auto found = makeEntry("Robot A", NrvnDeviceEntryView::connectTypeDiscovered);
    ASSERT_EQ(found->menuActions().size(), 1);
    EXPECT_EQ(found->menuActions().at(0)->text(), "Robot Details ...");

    auto typed = makeEntry("Robot B", NrvnDeviceEntryView::connectTypeAddress, true);
    // Asserted, not just expected, because at(1) below needs the second action to exist.
    ASSERT_EQ(typed->menuActions().size(), 2);
    EXPECT_EQ(typed->menuActions().at(1)->text(), "Drop Robot B");
    EXPECT_FALSE(typed->menuActions().at(1)->isEnabled());
    typed->setConnected(false);
    EXPECT_TRUE(typed->menuActions().at(1)->isEnabled());

    QSignalSpy forgets(typed.get(), &NrvnDeviceEntryView::forgetDevice);
    typed->menuActions().at(1)->trigger();
    ASSERT_EQ(forgets.count(), 1);
    // The signal carries the entry itself, so a receiver can tell which robot to drop.
    EXPECT_EQ(forgets.at(0).at(0).value<NrvnDeviceEntryView*>(), typed.get());
}

TEST_F(NrvnDeviceEntryViewTest, ARenameChangesTheStoredRowAndTheLabelOnly)
{
    // The row to rename must already be there. The result is still one row, now under the new
    // name.
    robotInfo->updateRobot("Robot B", 2, "", "10.0.0.8", 1445);
    auto entry = makeEntry("Robot B", NrvnDeviceEntryView::connectTypeAddress);
    entry->setAddress("10.0.0.8:1445");
    QSignalSpy changes(entry.get(), &NrvnDeviceEntryView::addressChanged);

    // Only the name differs here. The first avatar counts as no change for a robot stored without
    // one, as the avatar in the row stays empty.
    entry->onEditDevice("Lobby", ":/Robots/res/robots/robot_avatar_01.png", "10.0.0.8:1445");
    EXPECT_EQ(label(*entry, "DeviceName"), "Lobby");
    EXPECT_EQ(changes.count(), 0);
    EXPECT_THAT(remembered(), ElementsAre("Lobby@10.0.0.8:1445 "));
    // The drop action keeps the name it was made with.
    EXPECT_EQ(entry->menuActions().at(1)->text(), "Drop Robot B");
}

TEST_F(NrvnDeviceEntryViewTest, AnAvatarOrAddressChangeUpdatesTheRowAndAnnouncesTheAddress)
{
    robotInfo->updateRobot("Robot B", 2, "", "10.0.0.8", 1445);
    auto entry = makeEntry("Robot B", NrvnDeviceEntryView::connectTypeAddress);
    entry->setInfo("Method", "tcp/ip");
    entry->setAddress("10.0.0.8:1445");
    QSignalSpy changes(entry.get(), &NrvnDeviceEntryView::addressChanged);

    entry->onEditDevice("Robot B", avatar3, "10.0.0.8:1445");
    entry->onEditDevice("Robot B", avatar3, "10.0.0.9:2000");
    // Not host:port: stored as split, nothing reported.
    entry->onEditDevice("Robot B", avatar3, "robot-b");
    ASSERT_EQ(changes.count(), 3);
    EXPECT_EQ(changes.at(0).at(0).toString() + ":" + changes.at(0).at(1).toString(), "10.0.0.8:1445");
    EXPECT_EQ(changes.at(1).at(0).toString() + ":" + changes.at(1).at(1).toString(), "10.0.0.9:2000");
    EXPECT_EQ(changes.at(2).at(0).toString() + ":" + changes.at(2).at(1).toString(), "robot-b:0");
    // All three edits landed in the same row. The last one gives port 0 in the row and in the
    // signal, while the info label shows "robot-b" as it was typed.
    EXPECT_THAT(remembered(), ElementsAre(std::string("Robot B@robot-b:0 ") + avatar3));
    EXPECT_EQ(label(*entry, "BriefInfo"),
              "<p style = 'margin: 3px;'>Method: tcp/ip</p><p style = 'margin: 3px;'>Address: robot-b</p><p></p>");

    // A new entry of that robot wears the stored avatar.
    auto again = makeEntry("Robot B", NrvnDeviceEntryView::connectTypeAddress);
    again->onOpenEditDeviceWidget();
    auto* avatars = again->detailsWindow()->findChild<QListWidget*>("lstAvatars");
    EXPECT_EQ(avatars->currentRow(), 2);
}

TEST_F(NrvnDeviceEntryViewTest, AFoundRobotKeepsItsMethodAfterAnAvatarChange)
{
    auto entry = makeEntry("Robot A", NrvnDeviceEntryView::connectTypeDiscovered);
    entry->setInfo("Method", "auto discovery");
    QSignalSpy changes(entry.get(), &NrvnDeviceEntryView::addressChanged);
    // An empty address adds no Address row and announces nothing, although the avatar did change.
    // The avatar is read back under kind 1, not the 2 used for robots with an address.
    entry->onEditDevice("Robot A", avatar3, "");
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(label(*entry, "BriefInfo"), "<p style = 'margin: 3px;'>Method: auto discovery</p><p></p>");
    EXPECT_EQ(robotInfo->getAvatar("Robot A", 1).value_or("?"), avatar3);
}

TEST_F(NrvnDeviceEntryViewTest, WithoutTheRobotInfoServiceAnEditChangesNothing)
{
    context->removeService(robotInfo);
    auto entry = makeEntry("Robot B", NrvnDeviceEntryView::connectTypeAddress);
    QSignalSpy changes(entry.get(), &NrvnDeviceEntryView::addressChanged);
    // Name, avatar and address all differ from the entry's own, so any part of the edit that went
    // through without the service would show.
    entry->onEditDevice("Lobby", avatar3, "10.0.0.9:2000");
    EXPECT_EQ(label(*entry, "DeviceName"), "Robot B");
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(NrvnDeviceEntryViewTest, TheDetailsWindowIsReplacedOnReopenAndGoesWhenClosed)
{
    auto entry = makeEntry("Robot B", NrvnDeviceEntryView::connectTypeAddress);
    entry->onOpenEditDeviceWidget();
    // A QPointer turns null when its object is destroyed, which lets the test see the window go.
    QPointer<NrvnEditRobotInfoWidget> first = entry->detailsWindow();
    ASSERT_TRUE(first);
    entry->setRobotId("SN-9");
    // The id was set after the window opened, so the entry has to pass it on to the open window.
    EXPECT_EQ(first->findChild<QLineEdit*>("txtId")->text(), "SN-9");

    entry->onOpenEditDeviceWidget();
    // No event loop has run since the reopening, so the first window must have been deleted at
    // once, not scheduled for deletion.
    EXPECT_FALSE(first);
    QPointer<NrvnEditRobotInfoWidget> second = entry->detailsWindow();
    ASSERT_TRUE(second);
    second->close();
    // Closing may delete the window later, from the event loop, so this has to wait. After that
    // the entry must return null and not a stale pointer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, 2000));
    EXPECT_EQ(entry->detailsWindow(), nullptr);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
