/*
 * Fills a command manager with sample commands that carry painted icons, lets it build the menu
 * tabs and the map toolbar in a shown main window, and saves a picture of each. The commands are
 * first registered as services in the context. Only then is the manager told to reload them,
 * rebuild the tabs and update the buttons, in that order. The checks find a button through its
 * command's place in the list, so the order in which the samples are added matters.
 */
#include "app/commands/command_manager_fixture.h"
#include "support/app/screenshot.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

namespace vemo::kairon::pilot_deck::test {
namespace {

// A simple pictogram per command: a tinted tile with the command's letter.
std::string writeIcon(const pilotdeck::test::TempFolder& folder, const std::string& name, QColor tint)
{
    QPixmap icon(64, 64);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(tint);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(4, 4, 56, 56), 12, 12);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(icon.rect(), Qt::AlignCenter, QString::fromStdString(name.substr(0, 1)));
    // Painting ends before the pixmap is saved, so the file holds the finished tile.
    painter.end();
    const std::string path = folder.file(name + ".png");
    icon.save(QString::fromStdString(path));
    return path;
}

class CommandScreenshots : public CommandManagerFixture {
protected:
    // The id comes from the number of commands added before: the first gets command_0, the
    // eighteenth command_17. Each command goes into the list as well as the context, so that a
    // test can look up its button by index.
    void add(const std::string& name, RecordingCommand::State state, QColor tint)
    {
        state.text = name;
        state.tooltip = name;
        state.icon = writeIcon(icons, name, tint);
        const auto command = make("com.norvane.kairon.pilot_deck.command_" + std::to_string(commands.size()), state);
        commands.push_back(command);
        context->addService(command);
    }

    // The host's usual buttons: menu tabs and the five toolbar rows.
    void addSampleCommands()
    {
        const QColor blue(0, 122, 204), green(40, 160, 90), orange(220, 130, 30), grey(110, 110, 120);
        add("Connect", menu("File", 11), blue);
        add("Map Editor", menu("File", 13), blue);
        add("Multi-Floor\nMap Editor", menu("File", 14), blue);
        add("Focus Robot", menu("View", 11), green);
        RecordingCommand::State mapping = menu("SLAM", 12);
        // Mapping carries button flag 1 and is checked, so the picture shows a switched-on button
        // beside plain ones.
        mapping.buttonFlags = 1;
        mapping.checked = true;
        add("Localization", menu("SLAM", 11), green);
        add("Mapping", mapping, green);
        add("Clear\nMap", menu("SLAM", 20), orange);
        RecordingCommand::State sync = menu("SLAM", 21);
        sync.enabled = false;
        add("Sync Map", sync, orange);
        add("About", menu("Help", 11), grey);
        add("Language", menu("Help", 12), grey);
        RecordingCommand::State fullScreen = menu("View", 12);
        // The one sample placed twice: in the View tab and, by group 11 and order 11, ahead of the
        // other commands of the first toolbar row.
        fullScreen.onMap = true;
        fullScreen.mapGroup = 11;
        fullScreen.mapOrder = 11;
        // The eleventh command added, hence commands[10] in the test below; a sample inserted
        // before it would shift that index.
        add("Full Screen", fullScreen, grey);
        RecordingCommand::State tracking = map(11, 12);
        tracking.buttonFlags = 1;
        tracking.checked = true;
        add("Tracking", tracking, green);
        add("Zoom Out", map(11, 13), blue);
        add("Zoom In", map(11, 14), blue);
        add("Move To", map(21, 11), orange);
        add("Translate", map(31, 11), grey);
        add("Rotate", map(41, 11), grey);
        add("Display", map(51, 11), grey);
    }

    pilotdeck::test::TempFolder icons;
    std::vector<boost::shared_ptr<RecordingCommand>> commands;
};

TEST_F(CommandScreenshots, the_top_menu_and_the_map_toolbar_of_a_connected_robot)
{
    addSampleCommands();
    shell.mainWindow()->show();
    manager->reloadCommands();
    manager->rebuildCategoryTabs();
    QCoreApplication::processEvents();
    // The height is taken from the size hint only after the tabs are built and pending events are
    // handled, so that it fits the filled tabs.
    shell.topMenuWidget()->setFixedHeight(shell.topMenuWidget()->sizeHint().height());
    manager->updateCommands();
    // The samples name four categories, File, View, SLAM and Help, and each makes one tab however
    // many commands it holds.
    EXPECT_EQ(shell.topMenuWidget()->count(), 4);
    shell.topMenuWidget()->setCurrentWidget(manager->categoryPage("SLAM"));
    EXPECT_FALSE(saveScreenshot(*shell.topMenuWidget(), "command_tabs").empty());
    EXPECT_FALSE(saveScreenshot(*shell.mainWindow(), "map_toolbar").empty());
    EXPECT_FALSE(manager->mapButton(commands.back()->getId())->isHidden());
    // Laid out again once the buttons appeared: Full Screen opens the first row.
    EXPECT_EQ(manager->mapButton(commands[10]->getId())->pos(), QPoint(10, 37));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
