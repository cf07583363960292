// The peer log's entry field over the host's hinted line edit: spaces around
// the hint still count as nothing, and an entry loses its spaces when focus moves.
#include "tools/peer_log/nrvn_line_edit.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

TEST(PeerLogLineEdit, spaces_around_the_hint_count_as_nothing_and_entries_are_trimmed_when_focus_moves)
{
    QWidget window;
    auto* entry = new NrvnLineEdit(&window, "exclude sources", false);
    auto* other = new NrvnLineEdit(&window, "other", false);
    entry->setText("  exclude sources ");
    EXPECT_EQ(entry->realText(), "");
    entry->setText("  a.b ");
    EXPECT_EQ(entry->realText(), "  a.b ");

    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    entry->setFocus();
    other->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(other->hasFocus());
    EXPECT_EQ(entry->realText(), "a.b");

    entry->setText("   ");
    other->setFocus();
    entry->setFocus();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(entry->text(), "exclude sources");  // blanks are nothing: the hint shows again
}

} // namespace
} // namespace vemo::kairon::pilot_deck::log_view
