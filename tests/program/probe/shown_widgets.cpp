/*
 * Flattens the program's widget trees into one list, walking each top-level widget depth first. A
 * widget's record takes its text, screen rectangle and focus, then the items of a tab bar or item
 * view, and is appended before its children are visited. A hidden or zero-sized widget ends the
 * walk there, so nothing below it is listed either.
 */
#include "program/probe/shown_widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>

namespace vemo::kairon::pilot_deck::test {
namespace {

// A log view holds thousands of rows; the newest are what a test reads.
constexpr int mostRows = 1000;

QRect onScreen(const QWidget& widget, const QRect& inWidget)
{
    // Only the corner is mapped: in a widget whose corner is at (100, 50) on the screen, an 80x20
    // area at (10, 5) becomes 80x20 at (110, 55).
    return QRect(widget.mapToGlobal(inWidget.topLeft()), inWidget.size());
}

QString textOf(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return edit->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
    if (const auto* box = qobject_cast<const QComboBox*>(&widget)) return box->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget)) return spin->text();
    if (const auto* edit = qobject_cast<const QTextEdit*>(&widget)) return edit->toPlainText();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&widget)) return edit->toPlainText();
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) return group->title();
    // Without a current tab the index is -1, and tabText gives an empty string.
    if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) return tabs->tabText(tabs->currentIndex());
    if (const auto* dock = qobject_cast<const QDockWidget*>(&widget)) return dock->windowTitle();
    return QString();
}

void addTabs(const QTabBar& tabs, ShownWidget& shown)
{
    for (int i = 0; i < tabs.count(); ++i) {
        // Both lists grow together, so an item and its rectangle share an index.
        shown.items << tabs.tabText(i);
        shown.itemGeometries << onScreen(tabs, tabs.tabRect(i));
    }
}

void addRows(const QAbstractItemView& view, ShownWidget& shown)
{
    const QAbstractItemModel* model = view.model();
    if (!model) return;
    // Only the rows directly under the view's root count; a tree's nested rows are not listed.
    const int rows = model->rowCount(view.rootIndex());
    // Of 1500 rows the first 500 are skipped, so item 0 is then model row 500: an item's index is
    // not its row.
    for (int row = std::max(0, rows - mostRows); row < rows; ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(view.rootIndex()); ++column)
            cells << model->index(row, column, view.rootIndex()).data().toString();
        shown.items << cells.join('\t');
        // The rectangle covers the first column's cell alone. It is relative to the viewport, so
        // mapping it from the view itself would be off by the frame and headers.
        const QRect cell = view.visualRect(model->index(row, 0, view.rootIndex()));
        shown.itemGeometries << onScreen(*view.viewport(), cell);
    }
}

void collect(const QWidget& widget, QVector<ShownWidget>& into)
{
    // Visible here is Qt's sense: a widget covered by another window still counts.
    if (!widget.isVisible() || widget.size().isEmpty()) return;
    // The values are matched by position, so their order must follow the fields of ShownWidget.
    ShownWidget shown{QString::fromLatin1(widget.metaObject()->className()), widget.objectName(),
                      widget.accessibleName(), widget.window()->windowTitle(), textOf(widget),
                      onScreen(widget, widget.rect()), widget.hasFocus(), {}, {}};
    if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) addTabs(*tabs, shown);
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget)) addRows(*view, shown);
    into << shown;
    // Children also include layouts, timers and other plain objects; the type check is what makes
    // the cast valid.
    for (const QObject* child : widget.children())
        if (child->isWidgetType()) collect(*static_cast<const QWidget*>(child), into);
}

} // namespace

QVector<ShownWidget> shownWidgets()
{
    QVector<ShownWidget> found;
    for (const QWidget* top : QApplication::topLevelWidgets()) collect(*top, found);
    return found;
}

} // namespace vemo::kairon::pilot_deck::test
