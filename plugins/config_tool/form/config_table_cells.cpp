/*
 * Reads and creates table cells so that callers need not handle missing items themselves.
 */
#include "config_tool/form/config_table_cells.h"

#include <QTableWidget>

namespace vemo::kairon::pilot_deck {

// Row and column must lie inside the table: setItem() ignores a position outside it, and the
// dereference would then hit null. The table owns the new item.
QTableWidgetItem& tableCell(QTableWidget& table, int row, int column)
{
    if (!table.item(row, column))
        table.setItem(row, column, new QTableWidgetItem);
    return *table.item(row, column);
}

QVariant tableCellValue(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->data(Qt::UserRole) : QVariant();
}

// Cells without an item are not in selectedItems(), so a row of empty cells gives -1.
int firstSelectedRow(const QTableWidget& table)
{
    const QList<QTableWidgetItem*> selected = table.selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->row();
}

void showListEditorButtons(QWidget& add, QWidget& modify, QWidget& remove, bool loaded)
{
    add.setVisible(!loaded);
    modify.setVisible(loaded);
    remove.setVisible(loaded);
}

} // namespace vemo::kairon::pilot_deck
