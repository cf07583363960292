/*
 * Checks the progress panel's elapsed time, its end states and how it disables the widgets above
 * it while modal. The time comes from a clock the tests move by hand, but the panel reads it on a
 * real timer, so a test first moves the clock and then runs the event loop until the text changes.
 * Progress, status and the end are reported by calling the panel's handlers directly.
 */
#include "widgets/progress_widget.h"

#include "support/app/screenshot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>

#include <utility>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

TEST(ProgressWidget, the_elapsed_time_counts_seconds_then_minutes)
{
    EXPECT_EQ(ProgressWidget::formatElapsed(0), "0 s");
    EXPECT_EQ(ProgressWidget::formatElapsed(59), "59 s");
    EXPECT_EQ(ProgressWidget::formatElapsed(60), "1 m 0 s");
    // Minutes are not carried into hours: 3725 = 62 * 60 + 5.
    EXPECT_EQ(ProgressWidget::formatElapsed(3725), "62 m 5 s");
}

TEST(ProgressWidget, a_framed_panel_shows_its_title_as_the_window_title_and_a_modeless_one_disables_nothing)
{
    QWidget parent;
    parent.show();
    // The title carries markup so that the last check can tell whether a label inside the panel
    // repeats it; a framed panel shows it in the window title alone.
    ProgressWidget panel("Download <i>Map</i>", &parent, false, true, 0.5);
    panel.setModal(false);
    panel.show();
    EXPECT_EQ(panel.windowTitle(), "Download <i>Map</i>");
    EXPECT_FALSE(panel.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(parent.isEnabled());
    // Switched while the panel is already shown, so the parent has to be disabled at once and not
    // only by the next show().
    panel.setModal(true);
    EXPECT_FALSE(parent.isEnabled());
    EXPECT_TRUE(panel.isEnabled());
    panel.close();
    EXPECT_TRUE(parent.isEnabled());
    for (QLabel* label : panel.findChildren<QLabel*>()) EXPECT_NE(label->text(), "Download <i>Map</i>");
}

} // namespace
} // namespace vemo::kairon::pilot_deck

namespace vemo::kairon::pilot_deck {
namespace {

// A clock the test moves; the panel's 100 ms tick reads it.
struct ManualClock {
    std::chrono::steady_clock::time_point now{};
    // The returned function reads now through this, so the object must stay in place for as long
    // as a panel asks for the time.
    ProgressWidget::Clock clock()
    {
        return [this] { return now; };
    }
};

// Runs the event loop until the result text changes or the wait ends.
bool tickChanges(ProgressWidget& panel, int waitMs = 2000)
{
    const QString before = panel.resultText();
    QElapsedTimer waited;
    waited.start();
    // The limit is real time and not the test's clock, which stands still while the loop runs.
    while (panel.resultText() == before && waited.elapsed() < waitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return panel.resultText() != before;
}

TEST(ProgressWidget, the_clock_shows_0s_then_ticks_and_an_end_freezes_it)
{
    ManualClock time;
    ProgressWidget panel("Upload Map", nullptr, true, true, 0.8, time.clock());
    // Before the first tick the text is "0s", after it "0 s". That one space is the change
    // tickChanges waits for, although the clock has not moved yet.
    EXPECT_EQ(panel.resultText(), "0s");
    EXPECT_EQ(panel.statusText(), "idle");
    ASSERT_TRUE(tickChanges(panel));
    EXPECT_EQ(panel.resultText(), "0 s");
    // 75 s are 1 m 15 s.
    time.now += std::chrono::seconds(75);
    ASSERT_TRUE(tickChanges(panel));
    EXPECT_EQ(panel.resultText(), "1 m 15 s");

    // Both ends of the range, then one step beyond each; after the final 101 the value must still
    // read 100.
    for (const int value : {0, 100, -1, 101}) panel.onProgressChanged_(value);
    EXPECT_EQ(panel.progressValue(), 100);
    panel.onProgressWidgetSuccess_("");
    EXPECT_EQ(panel.resultText(), "Success");
    EXPECT_TRUE(panel.confirmShown());
    // A clock still running would now replace "Success" by "1 m 45 s", as 75 + 30 = 105 s.
    time.now += std::chrono::seconds(30);
    // Three ticks' worth.
    EXPECT_FALSE(tickChanges(panel, 300));
}

TEST(ProgressWidget, a_modal_panel_ended_by_an_error_keeps_its_ancestors_disabled_until_it_closes)
{
    QWidget window;
    window.setStyleSheet("background-color: rgb(30, 30, 30); color: rgb(220, 220, 220);");
    auto* inner = new QWidget(&window);
    window.resize(900, 420);
    window.show();
    ManualClock time;
    auto* running = new ProgressWidget("Upload Map", inner, true, true, 0.9, time.clock());
    running->setModal(true);
    running->show();
    EXPECT_FALSE(window.isEnabled());
    EXPECT_FALSE(inner->isEnabled());
    // Qt hands a disabled state down to child widgets but not to child windows, which is how the
    // panel can stay usable under a disabled parent.
    EXPECT_TRUE(running->isEnabled());
    running->onStatusChanged_("Uploading map layer 4 of 7");
    running->onProgressChanged_(57);
    time.now += std::chrono::seconds(12);
    ASSERT_TRUE(tickChanges(*running));

    auto* failed = new ProgressWidget("Sync Map", inner, false, true, 0.9, time.clock());
    failed->setModal(true);
    failed->show();
    failed->onStatusChanged_("Synchronising the map");
    failed->onProgressChanged_(30);
    // Enabled by hand while the panel is still up, so the check after the error shows that the
    // error itself disables the window again.
    window.setEnabled(true);
    const QString timeout = QCoreApplication::translate("QObject", "The robot did not answer in time");
    failed->onProgressWidgetError_(timeout);
    EXPECT_FALSE(window.isEnabled());
    EXPECT_EQ(failed->resultText(), timeout);

    // Both side by side in one picture.
    QPixmap picture(840, 300);
    picture.fill(QColor(30, 30, 30));
    // Each panel is 410 px wide; the second starts at 430, which leaves a gap of 20 and ends at
    // the picture's 840.
    for (const auto& [panel, x] : {std::pair<QWidget*, int>{running, 0}, {failed, 430}}) {
        panel->resize(410, 300);
        panel->render(&picture, QPoint(x, 0));
    }
    EXPECT_TRUE(picture.save(test::screenshotPath("progress_widget.png")));

    // Both panels hold the ancestors disabled, so these are expected back only after both have
    // closed.
    running->close();
    failed->close();
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(inner->isEnabled());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
