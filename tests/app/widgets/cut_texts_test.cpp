// The screenshot tests' check for texts a user cannot read whole, on widgets
// sized to fit their text and too small for it.
#include "support/app/cut_texts.h"
#include "support/app/screenshot.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <functional>

namespace vemo::kairon::pilot_deck::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// One row of the table below. build receives a window that already has a layout and puts the
// widgets under test into it; fault is matched as a substring, so a row gives only the telling
// part of the message.
struct CutCase {
    const char* label;
    std::function<void(QWidget& window)> build;
    const char* fault;  // a part of the one fault expected; empty: none
};

// Needs a window with its layout already set. The label belongs to the window, so a caller may
// narrow the returned pointer but must not delete it.
QLabel* labelIn(QWidget& window, const QString& text)
{
    auto* label = new QLabel(text, &window);
    window.layout()->addWidget(label);
    return label;
}

// Most faulty rows have a sound twin with the same kind of widget, so a check that flags too much
// fails as surely as one that flags too little.
const CutCase cutCases[] = {
    {"a label as wide as its text", [](QWidget& w) { labelIn(w, "Dangerous Area"); }, ""},
    {"a label narrower than its text", [](QWidget& w) { labelIn(w, "Dangerous Area")->setFixedWidth(40); }, "Dangerous Area: cut"},
    {"a label already shortened", [](QWidget& w) { labelIn(w, QString::fromUtf8("Address: 127.0.0.1:1780…")); }, "elided"},
    {"rich text too wide", [](QWidget& w) { labelIn(w, "<b>Release Notes:</b> none")->setFixedWidth(50); }, "cut"},
    {"wrapped text with room", [](QWidget& w) {
         QLabel* label = labelIn(w, "one two three four five six seven");
         label->setWordWrap(true);
         // At 80 px the seven words wrap onto several lines, and 200 px leaves room for all of
         // them.
         label->setFixedSize(80, 200);
     }, ""},
    {"wrapped text without the height", [](QWidget& w) {
         QLabel* label = labelIn(w, "one two three four five six seven");
         label->setWordWrap(true);
         // Same text and width as the row above; only the height drops to 14 px, too little for
         // the wrapped lines, so the message must speak of height.
         label->setFixedSize(80, 14);
     }, "px high"},
    {"a button as wide as its text", [](QWidget& w) { w.layout()->addWidget(new QPushButton("Save Log", &w)); }, ""},
    {"a button cut to Sav", [](QWidget& w) {
         auto* button = new QPushButton("Save Log", &w);
         button->setFixedWidth(30);
         w.layout()->addWidget(button);
     }, "Save Log: cut"},
    {"header sections fitted to their texts", [](QWidget& w) {
         auto* table = new QTableWidget(2, 2, &w);
         table->setHorizontalHeaderLabels({"Pitch (rad)", "Min Distance (m)"});
         table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
         table->setFixedWidth(400);
         w.layout()->addWidget(table);
     }, ""},
    {"a header section narrower than its text", [](QWidget& w) {
         auto* table = new QTableWidget(2, 2, &w);
         table->setHorizontalHeaderLabels({"Id", "Min Distance (m)"});
         // Only the second section is narrowed. "Id" still fits its own, which keeps this row at
         // exactly one fault.
         table->setColumnWidth(1, 50);
         table->setFixedWidth(400);
         w.layout()->addWidget(table);
     }, "Min Distance (m): cut"},
};

TEST(CutTexts, flags_texts_wider_than_their_widget_or_shortened)
{
    // Constructed before the first window and kept to the end of the test, so that every row is
    // built and measured while it is in force.
    const ProgramStyleSheet look;
    for (const CutCase& row : cutCases) {
        SCOPED_TRACE(row.label);
        QWidget window;
        // Has to come before build, because the rows add their widgets through window.layout().
        new QVBoxLayout(&window);
        row.build(window);
        window.show();
        // Gives the window the size its layout asks for. Widgets without a fixed size then get the
        // width of their text, and only the sizes fixed by a row can cut one.
        window.adjustSize();
        const auto faults = cutTexts(window);
        if (*row.fault == '\0') {
            EXPECT_THAT(faults, IsEmpty());
        } else {
            // Stops here on any other count: front() below needs an element, and a second report
            // would be a false one.
            ASSERT_EQ(faults.size(), 1u) << testing::PrintToString(faults);
            EXPECT_THAT(faults.front(), HasSubstr(row.fault));
        }
    }
}

// The screenshot tests' one check reports a cut text beside the poor contrasts.
TEST(CutTexts, the_text_check_reports_them_too)
{
    const ProgramStyleSheet look;
    QDialog window;
    new QVBoxLayout(&window);
    // ElementsAre below allows this single report, so the label must not be flagged for its
    // contrast as well.
    labelIn(window, "Manual Control")->setFixedWidth(60);
    window.show();
    EXPECT_THAT(unreadableTexts(window), testing::ElementsAre(HasSubstr("Manual Control: cut")));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
