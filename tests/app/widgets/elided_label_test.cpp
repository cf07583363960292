// A label that gives up room: cut texts end in "…" with the whole text as the
// tool tip, whole texts show without one, and a layout may shrink it.
#include "host_api/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

const QString serial = "SN:0A1B2C3D4E5F60718293A4B5C6D7E8F9";
constexpr QChar ellipsis(0x2026);

// One label goes through all rows in order, so each row also shows that the state before it is
// undone: the third returns to the full width and must lose both the ellipsis and the tool tip of
// the second.
TEST(ElidedLabel, a_cut_text_ends_in_an_ellipsis_and_its_whole_text_is_the_tool_tip)
{
    ElidedLabel label(serial);
    label.show();
    const int whole = label.sizeHint().width();
    // The hint is the bare text width with no margin added, which makes it the exact width at
    // which nothing is cut.
    EXPECT_EQ(whole, label.fontMetrics().horizontalAdvance(serial));
    EXPECT_LT(label.minimumSizeHint().width(), whole / 4);
    const struct {
        const char* what;
        int width;
        QString styleSheet;
        bool cut;
    } cases[] = {
        {"as wide as its text", whole, "", false},
        {"half as wide", whole / 2, "", true},
        {"as wide again", whole, "", false},
        {"with a larger font from a style sheet", whole, "font: 18pt \"Sans Serif\";", true},
        {"wide enough for the larger font", whole * 3, "font: 18pt \"Sans Serif\";", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The third and fourth rows have the same width, so there the resize changes nothing and
        // the larger font alone must bring about the new cut.
        label.setStyleSheet(c.styleSheet);
        label.resize(c.width, label.height());
        EXPECT_EQ(label.fullText(), serial);
        EXPECT_EQ(label.isElided(), c.cut) << label.text().toStdString();
        if (c.cut) {
            EXPECT_TRUE(label.text().endsWith(ellipsis)) << label.text().toStdString();
            // The ellipsis is a single QChar, so taking one character off leaves the kept part,
            // which must be the beginning of the serial.
            EXPECT_TRUE(serial.startsWith(label.text().chopped(1))) << label.text().toStdString();
            EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), c.width);
            EXPECT_EQ(label.toolTip(), serial);
        } else {
            EXPECT_EQ(label.text(), serial);
            EXPECT_TRUE(label.toolTip().isEmpty()) << label.toolTip().toStdString();
        }
    }
    // A new text is measured again at the same width.
    label.setFullText("SN:0A1B");
    // The label is still three times as wide as the serial from the last row, so the short text
    // shows whole.
    EXPECT_EQ(label.text(), "SN:0A1B");
    EXPECT_TRUE(label.toolTip().isEmpty());
}

TEST(ElidedLabel, in_a_crowded_row_it_gives_up_its_room_instead_of_pushing_the_others_out)
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* label = new ElidedLabel("(0.941, 2.176)");
    auto* other = new QWidget;
    other->setMinimumWidth(300);
    layout->addWidget(label, 1);
    layout->addWidget(other);
    // Of the 340 px the neighbour claims 300, leaving the label at most 40, less the margins and
    // spacing. If the label insisted on its full text, the layout's minimum would widen the window
    // instead.
    row.resize(340, 30);
    row.show();
    EXPECT_GE(other->width(), 300);
    EXPECT_LE(label->geometry().right(), other->geometry().left());
    EXPECT_TRUE(label->isElided()) << label->text().toStdString();
    EXPECT_EQ(label->toolTip(), "(0.941, 2.176)");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
