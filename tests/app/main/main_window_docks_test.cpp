// Docks crowding the composed 1024 x 768 main window, opened by their own
// commands as an operator opens them: the host's Robots, Layers and Motion
// Strategy and the built Audit Log, Peer Log and Measure Tool plug-ins. The
// window keeps its size, and every button and label a dock shows lies whole
// inside it; what does not fit beside, above or below the others is a tab.
#include "main_window_fixture.h"

#include "host_api/commands/i_command_manager.h"
#include "main/find_service.h"
#include "support/app/screenshot.h"
#include "support/test_executable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QRegion>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

const char* const toolPlugins[] = {"pilotdeck.plugin.audit_log", "pilotdeck.plugin.peer_log",
                                   "pilotdeck.plugin.measure"};
// In the order an operator met the crowd.
const char* const dockCommands[] = {
    "com.norvane.kairon.pilot_deck.command_connect_robots", "com.norvane.kairon.pilot_deck.command_displaysetting",
    "pilotdeck.plugin.audit_log.audit_log",                  "pilotdeck.plugin.peer_log.peer_log",
    "com.norvane.kairon.pilot_deck.command_motion_strategy", "pilotdeck.plugin.measure.measure_tool_cmd",
};

// The font the program gets from an X desktop (9 points), not the offscreen
// platform's 12, so the panels are as wide as the operator sees them.
class DesktopFont {
public:
    DesktopFont() : previous_(QApplication::font()) { QApplication::setFont(QFont("Sans Serif", 9)); }
    ~DesktopFont() { QApplication::setFont(previous_); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    const QFont previous_;
};

class MainWindowDocksTest : public MainWindowFixture {
protected:
    MainWindowDocksTest()
    {
        const QString plugins = folderPath() + "/plugins";
        QDir().mkpath(plugins);
        for (const char* id : toolPlugins) {
            const QString built = QString::fromStdString(pilotdeck::test::besideTestExecutable(PILOTDECK_SHIPPED_PLUGINS)) +
                                  "/" + id;
            EXPECT_TRUE(QFile::link(built, plugins + "/" + id)) << id;
        }
        makeWindow();
        window->resize(1024, 768);
        window->show();
    }

    // The docks the operator sees, not those behind another's tab.
    std::vector<QDockWidget*> shownDocks() const
    {
        std::vector<QDockWidget*> shown;
        for (QDockWidget* dock : window->findChildren<QDockWidget*>())
            if (dock->isVisible() && !dock->visibleRegion().isEmpty()) shown.push_back(dock);
        return shown;
    }

    // "dock: text" of each shown button or label that is not wholly on
    // screen (its dock, the window or another dock cuts or covers it) or is
    // narrower than its text.
    static std::vector<std::string> cutTexts(QDockWidget& dock)
    {
        std::vector<std::string> cut;
        for (QWidget* widget : dock.widget()->findChildren<QWidget*>()) {
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            const auto* label = qobject_cast<QLabel*>(widget);
            if ((button == nullptr && label == nullptr) || !widget->isVisible()) continue;
            const QString text = button != nullptr ? button->text() : label->text();
            if (text.isEmpty()) continue;
            bool whole = (QRegion(widget->rect()) - widget->visibleRegion()).isEmpty();
            if (button != nullptr) whole = whole && button->width() >= button->sizeHint().width();
            if (label != nullptr && !label->wordWrap() && label->textFormat() != Qt::RichText)
                whole = whole && label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width();
            if (!whole) cut.push_back(dock.windowTitle().toStdString() + ": " + text.toStdString());
        }
        return cut;
    }
};

TEST_F(MainWindowDocksTest, six_docks_in_the_1024_by_768_window_cut_no_button_and_tab_what_does_not_fit)
{
    ProgramStyleSheet style;
    DesktopFont font;
    ASSERT_EQ(window->startPlugins(), 0);
    const auto commands = findService<ICommandManager>(*context);
    ASSERT_TRUE(commands);
    window->onRobotConnected(nullptr);
    for (const char* id : dockCommands) {
        const auto command = commands->command(id);
        ASSERT_TRUE(command) << id;
        command->execute(nullptr);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(1024, 768));
    // The left column, the centre's 600 pixels and one more side dock need
    // more than 1024: what does not fit is a tab, none is lost.
    for (QDockWidget* dock : window->findChildren<QDockWidget*>())
        EXPECT_TRUE(!dock->visibleRegion().isEmpty() || !window->tabifiedDockWidgets(dock).isEmpty())
            << dock->windowTitle().toStdString() << " is neither shown nor a tab";
    // Nor do the shown ones lie over one another: the left column above the
    // bottom docks at their least heights fills the 768 pixels, one tab group each.
    const std::vector<QDockWidget*> shown = shownDocks();
    EXPECT_GE(shown.size(), 2u);
    for (QDockWidget* dock : shown)
        for (QDockWidget* other : shown)
            EXPECT_TRUE(dock == other || !dock->geometry().intersects(other->geometry()))
                << dock->windowTitle().toStdString() << " over " << other->windowTitle().toStdString();
    for (QDockWidget* dock : shown) {
        EXPECT_GE(dock->width(), dock->widget()->minimumSizeHint().width()) << dock->windowTitle().toStdString();
        const std::vector<std::string> cut = cutTexts(*dock);
        EXPECT_TRUE(cut.empty()) << testing::PrintToString(cut);
    }
    EXPECT_FALSE(saveScreenshot(*window, "main_window_crowded_docks").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
