// The program's one style sheet over what no window styles itself: the scroll
// bars and headers of tables and lists, the file dialogs, and check boxes,
// radio buttons and spin boxes in each of their states.
#include "support/app/screenshot.h"
#include "support/temp_folder.h"

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QFormLayout>
#include <QListView>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <map>

namespace vemo::kairon::pilot_deck::test {
namespace {

// The colour most of the widget's picture is.
QColor mostOf(QWidget& widget)
{
    // The widget is rendered off its own paint code and counted pixel by pixel. A colour's counter
    // starts at zero when the map first meets it, so no list of expected colours is needed.
    const QImage picture = widget.grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    // Compares the counts, not the colours. On a tie the lowest QRgb value wins, because the map
    // is ordered by colour and max_element keeps the first largest. The widget needs a non-empty
    // size: an empty picture leaves no entry to take the colour from.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return QColor(most->first);
}

// Dark enough that the program's light text would read on it.
void expectDark(QWidget& widget, const char* what)
{
    // The commonest colour stands for the background, which holds as long as text, handles and
    // lines cover fewer pixels than the surface behind them.
    const QColor colour = mostOf(widget);
    EXPECT_GE(textContrast(QColor(230, 230, 230), colour).ratio, 4.5) << what << " is " << colour.name().toStdString();
}

TEST(ProgramStyleSheet, table_scroll_bars_and_headers_are_dark)
{
    const ProgramStyleSheet look;
    QDialog window;
    // Sixty rows and ten columns are far more than a 500 x 300 window can hold, so both scroll
    // bars have to appear.
    auto* table = new QTableWidget(60, 10, &window);
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            table->setItem(row, column, new QTableWidgetItem(QString::number(row * column)));
    (new QVBoxLayout(&window))->addWidget(table);
    window.resize(500, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(saveScreenshot(window, "program_look_table").empty());
    // A hidden bar could still be grabbed and would give a colour no user sees, so visibility is
    // asserted before the colours are measured.
    ASSERT_TRUE(table->verticalScrollBar()->isVisible());
    ASSERT_TRUE(table->horizontalScrollBar()->isVisible());
    expectDark(*table->verticalScrollBar(), "the vertical scroll bar");
    expectDark(*table->horizontalScrollBar(), "the horizontal scroll bar");
    expectDark(*table->horizontalHeader(), "the header");
    EXPECT_THAT(unreadableTexts(window), testing::IsEmpty());
}

TEST(ProgramStyleSheet, the_file_dialog_lists_and_scrolls_in_the_dark_look)
{
    const ProgramStyleSheet look;
    // Declared before the dialog, so the folder outlives the dialog that lists it.
    pilotdeck::test::TempFolder folder;
    for (int i = 0; i < 60; ++i) {
        // The files stay empty, as just their names matter: the extension has to match the
        // dialog's filter or they would not be listed. Each one is closed when its QFile goes out
        // of scope.
        QFile file(QString::fromStdString(folder.file("map_" + std::to_string(i) + ".krmap")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog(nullptr, "Open Map", QString::fromStdString(folder.path()), "Kairon Map Files (*.krmap)");
    // A native dialog has no Qt child widgets, so the searches for the views below would find
    // nothing.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(900, 460);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The list or the detail view, whichever the dialog shows.
    QAbstractItemView* files = dialog.findChild<QListView*>("listView");
    if (!files || !files->isVisible()) files = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(files, nullptr);
    // Qt's file model fills in the background, so the row count is polled for up to five seconds
    // until all 60 files are there.
    QTRY_COMPARE_WITH_TIMEOUT(files->model()->rowCount(files->rootIndex()), 60, 5000);
    QCoreApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(dialog, "program_look_file_dialog").empty());
    // A wrapping list scrolls sideways and the detail view scrolls down, so the bar to measure
    // depends on which view is shown.
    QScrollBar* bar = files->horizontalScrollBar()->isVisible() ? files->horizontalScrollBar() : files->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    expectDark(*bar, "the file list's scroll bar");
    expectDark(*files->viewport(), "the file list");
    if (auto* details = qobject_cast<QTreeView*>(files)) expectDark(*details->header(), "the file list's header");
    EXPECT_THAT(unreadableTexts(dialog), testing::IsEmpty());
}

TEST(ProgramStyleSheet, unchecked_boxes_and_rings_and_spin_arrows_show_in_every_state)
{
    const ProgramStyleSheet look;
    QDialog window;
    auto* form = new QFormLayout(&window);
    for (const bool enabled : {true, false}) {
        const QString state = enabled ? "" : " (disabled)";
        auto* unchecked = new QCheckBox("Virtual Walls" + state);
        auto* checked = new QCheckBox("Home Dock" + state);
        checked->setChecked(true);
        auto* partly = new QCheckBox("Some layers" + state);
        partly->setTristate(true);
        partly->setCheckState(Qt::PartiallyChecked);
        // Radio buttons exclude each other within one parent. A row widget of their own keeps the
        // enabled and the disabled group apart, so both keep a checked ring.
        auto* ringsRow = new QWidget;
        auto* rings = new QHBoxLayout(ringsRow);
        for (const char* text : {"Internal", "External", "Rightward"}) rings->addWidget(new QRadioButton(text + state));
        qobject_cast<QRadioButton*>(rings->itemAt(0)->widget())->setChecked(true);
        auto* spin = new QDoubleSpinBox;
        spin->setObjectName("width" + state);
        spin->setSuffix(" m");
        spin->setValue(0.2);
        for (QWidget* control : std::initializer_list<QWidget*>{unchecked, checked, partly, ringsRow, spin}) {
            // Disabling the row widget disables the radio buttons inside it as well.
            control->setEnabled(enabled);
            form->addRow(control);
        }
    }
    window.resize(420, 330);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(saveScreenshot(window, "program_look_check_boxes").empty());
    EXPECT_THAT(unreadableTexts(window), testing::IsEmpty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
