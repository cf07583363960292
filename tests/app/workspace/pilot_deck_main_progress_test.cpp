/*
 * Checks the progress panel that the main service shows over the main window, from opening through
 * status and value updates to its end by Cancel, Confirm or a direct close. Updates may come from
 * a worker thread; they travel as signals and take effect when the GUI thread processes its
 * events. While a panel is open the main window is disabled and a second panel is refused, so a
 * test that opens several must close each one first. Closing destroys the panel, and references to
 * it end there.
 */
#include "app/workspace/main_service_fixture.h"
#include "support/app/screenshot.h"
#include "support/default_log_capture.h"
#include "widgets/progress_widget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include <gmock/gmock.h>

#include <functional>
#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class MainProgressTest : public MainServiceFixture {
protected:
    // Throws because ASSERT macros cannot be used in a function that returns a value. The
    // reference is good until the panel closes.
    ProgressWidget& show(const std::string& title, ProgressWidgetOptions options = {})
    {
        shell.mainWindow()->show();
        main().showProgressWidget(title, std::move(options));
        ProgressWidget* panel = main().progressWidget();
        if (panel == nullptr) throw std::runtime_error("no progress panel");
        return *panel;
    }

    static QPushButton* button(ProgressWidget& panel, const QString& text)
    {
        // Compares the exact visible text and returns null without a match; the tests use the
        // result directly, so the text must fit the panel.
        for (QPushButton* found : panel.findChildren<QPushButton*>()) {
            if (found->text() == text) return found;
        }
        return nullptr;
    }
};

// Arrival on the GUI thread, in the order the signals came.
class ArrivalRecorder : public QObject {
public:
    explicit ArrivalRecorder(PilotDeckMainService& main)
    {
        // Passing this as the context object makes the lambda run in the recorder's thread.
        // Signals from a worker are therefore queued, and the vector is touched by the GUI thread
        // alone.
        connect(&main, &PilotDeckMainService::progressWidgetStatusChanged, this,
                [this](const QString& text) { arrived.push_back("status " + text.toStdString()); });
        connect(&main, &PilotDeckMainService::progressWidgetProgressChanged, this,
                [this](int value) { arrived.push_back("value " + std::to_string(value)); });
    }
    std::vector<std::string> arrived;
};

TEST_F(MainProgressTest, a_worker_feeds_the_panel_in_order_and_the_picture_shows_it_half_way)
{
    ProgressWidget& panel = show("Upload Map");
    EXPECT_EQ(panel.statusText(), "idle");
    // The panel has to stay usable while the window under it is blocked, or Cancel could not be
    // pressed.
    EXPECT_FALSE(shell.mainWindow()->isEnabled());
    EXPECT_TRUE(panel.isEnabled());
    ArrivalRecorder recorder(main());
    std::vector<std::string> sent;
    std::thread worker([&] {
        for (int layer = 1; layer <= 3; ++layer) {
            main().setProgressStatus("Uploading map layer " + std::to_string(layer) + " of 7");
            main().setProgressValue(layer * 14);
        }
    });
    // The worker has finished before events are processed, so the six signals are waiting in the
    // queue and must come out in the order they were sent.
    worker.join();
    for (int layer = 1; layer <= 3; ++layer) {
        sent.push_back("status Uploading map layer " + std::to_string(layer) + " of 7");
        sent.push_back("value " + std::to_string(layer * 14));
    }
    ASSERT_TRUE(processUntil([&] { return recorder.arrived.size() == sent.size(); }));
    EXPECT_THAT(recorder.arrived, ElementsAreArray(sent));
    EXPECT_EQ(panel.statusText(), "Uploading map layer 3 of 7");
    EXPECT_EQ(panel.progressValue(), 42);
    // Values just outside the range are dropped, not clamped: the panel stays at 42, the 3 * 14 of
    // the last layer, instead of going to 100 or 0.
    main().setProgressValue(101);
    main().setProgressValue(-1);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.progressValue(), 42);
    EXPECT_FALSE(saveScreenshot(panel, "progress_panel").empty());
}

TEST_F(MainProgressTest, cancel_runs_the_cancel_action_and_closes_the_panel)
{
    int cancels = 0;
    ProgressWidgetOptions options;
    options.onCancel = [&] { ++cancels; };
    ProgressWidget& panel = show("Sync Map", std::move(options));
    // The panel reference is dead after the click, so its end is watched through a QPointer, which
    // turns null when the widget is destroyed.
    QPointer<ProgressWidget> watch = &panel;
    button(panel, "Cancel")->click();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(main().progressWidget(), nullptr);
    EXPECT_TRUE(shell.mainWindow()->isEnabled());
}

// A warning is an end whose outcome is unknown: it ends the panel as an error
// does, in amber rather than red.
TEST_F(MainProgressTest, an_error_warning_or_success_swaps_cancel_for_confirm_which_closes)
{
    const QString timeout = QCoreApplication::translate("vemo::kairon::pilot_deck::MapHandlerService", "Sync map timeout.");
    const QString unknown =
        QCoreApplication::translate("QObject", "The robot did not answer in time. The change may still take effect.");
    // The empty success text must show as the default "Success", and the empty colour means that
    // no colour is set at all.
    const struct {
        const char* end;
        std::function<void()> give;
        QString text;
        const char* colour;
    } rows[] = {
        {"error", [&] { main().setProgressError(timeout.toStdString()); }, timeout, "color: red"},
        {"warning", [&] { main().setProgressWarning(unknown.toStdString()); }, unknown, "color: #E8B04A"},
        {"success", [&] { main().setProgressSuccess(""); }, "Success", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.end);
        // Opens a new panel per row, which works because Confirm closed the one before; otherwise
        // it would be refused.
        ProgressWidget& panel = show("Upload Map");
        row.give();
        EXPECT_EQ(panel.resultText(), row.text);
        QLabel* result = nullptr;
        for (QLabel* label : panel.findChildren<QLabel*>()) {
            if (label->text() == row.text)
                result = label;
        }
        ASSERT_NE(result, nullptr);
        // The first check expects "color" in the style just for rows that name one. The second
        // checks the exact colour and holds trivially for the empty string.
        EXPECT_EQ(result->styleSheet().contains("color"), *row.colour != 0) << result->styleSheet().toStdString();
        EXPECT_TRUE(result->styleSheet().contains(row.colour)) << result->styleSheet().toStdString();
        EXPECT_TRUE(panel.confirmShown());
        EXPECT_TRUE(button(panel, "Cancel")->isHidden());
        button(panel, "Confirm")->click();
        EXPECT_EQ(main().progressWidget(), nullptr);
    }
    // By now no panel is open, so this covers closing when there is nothing to close.
    main().closeProgressWidget();
}

TEST_F(MainProgressTest, outside_texts_stay_plain_and_are_cut_at_two_thousand_characters)
{
    ProgressWidget& panel = show("<b>Robot</b> upload");
    // The text has 12 + 3000 characters. The limit of 2000 includes the ellipsis, so 1999 of the
    // original ones remain.
    main().setProgressStatus("<img src=x> " + std::string(3000, 'a'));
    const QString status = panel.statusText();
    EXPECT_EQ(status.size(), 2000);
    EXPECT_TRUE(status.startsWith("<img src=x> aaa"));
    EXPECT_EQ(status.back(), QChar(0x2026));
    for (QLabel* label : panel.findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    main().closeProgressWidget();
    EXPECT_EQ(main().progressWidget(), nullptr);
}

TEST_F(MainProgressTest, a_second_panel_is_refused_and_logged_with_both_titles)
{
    pilotdeck::test::DefaultLogCapture log;
    int cancels = 0;
    ProgressWidget& first = show("Upload Map");
    ProgressWidgetOptions options;
    options.onCancel = [&] { ++cancels; };
    main().showProgressWidget("Download Map", std::move(options));
    EXPECT_EQ(main().progressWidget(), &first);
    EXPECT_THAT(log.textsFrom(mainServiceLog),
                ElementsAre("progress panel \"Download Map\" refused: \"Upload Map\" is still open"));
    // Cancel on the first panel must not run the action that came with the refused one, hence the
    // count stays 0.
    button(first, "Cancel")->click();
    EXPECT_EQ(cancels, 0);
}

TEST_F(MainProgressTest, a_panel_over_a_parent_disables_only_what_it_disabled)
{
    shell.mainWindow()->show();
    QWidget* page = shell.mapViewPage();
    // Disabled by the test beforehand. Closing the panel must restore what the panel itself
    // disabled and not simply enable everything, so this menu has to be still disabled at the end.
    shell.topMenuWidget()->setEnabled(false);
    ProgressWidgetOptions options;
    options.parent = page;
    main().showProgressWidget("Relocate", std::move(options));
    EXPECT_FALSE(shell.mainWindow()->isEnabled());
    main().closeProgressWidget();
    QCoreApplication::processEvents();
    EXPECT_EQ(main().progressWidget(), nullptr);
    EXPECT_TRUE(shell.mainWindow()->isEnabled());
    EXPECT_TRUE(page->isEnabled());
    EXPECT_FALSE(shell.topMenuWidget()->isEnabled());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
