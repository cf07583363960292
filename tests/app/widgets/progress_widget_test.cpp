#include "widgets/progress_widget.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

TEST(ProgressWidget, the_elapsed_time_counts_seconds_then_minutes)
{
    EXPECT_EQ(ProgressWidget::formatElapsed(0), "0 s");
    EXPECT_EQ(ProgressWidget::formatElapsed(59), "59 s");
    EXPECT_EQ(ProgressWidget::formatElapsed(60), "1 m 0 s");
    EXPECT_EQ(ProgressWidget::formatElapsed(3725), "62 m 5 s");
}

TEST(ProgressWidget, a_framed_panel_shows_its_title_as_the_window_title_and_a_modeless_one_disables_nothing)
{
    QWidget parent;
    parent.show();
    ProgressWidget panel("Download <i>Map</i>", &parent, false, true, 0.5);
    panel.setModal(false);
    panel.show();
    EXPECT_EQ(panel.windowTitle(), "Download <i>Map</i>");
    EXPECT_FALSE(panel.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(parent.isEnabled());
    panel.setModal(true);
    EXPECT_FALSE(parent.isEnabled());
    EXPECT_TRUE(panel.isEnabled());
    panel.close();
    EXPECT_TRUE(parent.isEnabled());
    for (QLabel* label : panel.findChildren<QLabel*>()) EXPECT_NE(label->text(), "Download <i>Map</i>");
}

} // namespace
} // namespace vemo::kairon::pilot_deck
