// The main service's progress panel on the xcb platform of the run's Xvfb,
// with no window manager: over a tool window of its own (the configuration
// tool's Get), the panel opens centred over that window and is its transient,
// so the window manager keeps it above the window it blocks; asked over a
// window that is gone, it opens over the one the operator is in.
#include "app/workspace/main_service_fixture.h"
#include "support/app/qt_printers.h"
#include "support/app/screenshot.h"
#include "support/app/transient_for.h"
#include "support/window_exposed.h"
#include "widgets/progress_widget.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

class ProgressPanelPlacementTest : public MainServiceFixture {
protected:
    ProgressPanelPlacementTest()
    {
        shell.mainWindow()->setGeometry(20, 20, 1024, 740);
        shell.mainWindow()->show();
        tool.setWindowTitle("Kairon Config Tool");
        auto* column = new QVBoxLayout(&tool);
        column->addWidget(new QLabel("Robot"));
        column->addWidget(new QPushButton("Get Robot Config"));
        column->addStretch();
        tool.setGeometry(300, 120, 900, 700);
        tool.show();
        closed.setGeometry(0, 0, 200, 100);
        closed.show();
    }

    // Shows the panel as the configuration tool's Get asks for it: frameless, modal, 400 x 200.
    ProgressWidget* showOver(QWidget* parent)
    {
        ProgressWidgetOptions options;
        options.parent = parent;
        main().showProgressWidget("Get Robot Config", std::move(options));
        return main().progressWidget();
    }

    QWidget tool;
    QWidget closed;
};

TEST_F(ProgressPanelPlacementTest, a_panel_opens_centred_over_the_window_it_belongs_to_as_its_transient)
{
    auto* inClosed = new QPushButton("Connect", &closed);
    ASSERT_TRUE(pilotdeck::test::waitExposed(shell.mainWindow()) && pilotdeck::test::waitExposed(&tool) &&
                pilotdeck::test::waitExposed(&closed));
    closed.hide();
    tool.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool, 10000));

    struct Case {
        const char* label;
        QWidget* parent;
        const char* picture;
    };
    const Case cases[] = {
        {"the tool window", &tool, "progress_panel_over_tool_window.png"},
        {"a button of a closed window", inClosed, "progress_panel_of_closed_window_over_active_window.png"},
    };
    for (const Case& c : cases) {
        ProgressWidget* panel = showOver(c.parent);
        ASSERT_NE(panel, nullptr) << c.label;
        ASSERT_TRUE(pilotdeck::test::waitExposed(panel)) << c.label;
        main().setProgressStatus("Getting...");
        main().setProgressError(
            QCoreApplication::translate("vemo::kairon::pilot_deck::MapHandlerService", "Robot disconnected.")
                .toStdString());
        QCoreApplication::processEvents();
        EXPECT_EQ(panel->parentWidget(), &tool) << c.label;
        EXPECT_EQ(transientFor(*panel), tool.winId()) << c.label;
        const QPoint offCentre = panel->frameGeometry().center() - tool.frameGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 2) << c.label << ": " << panel->frameGeometry() << " over "
                                                  << tool.frameGeometry();
        // The tool stays blocked while the panel is up, and only then.
        EXPECT_FALSE(tool.isEnabled()) << c.label;
        QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, 1280, 900).save(screenshotPath(c.picture));
        main().closeProgressWidget();
        ASSERT_TRUE(processUntil([this] { return main().progressWidget() == nullptr; })) << c.label;
        EXPECT_TRUE(tool.isEnabled()) << c.label;
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
