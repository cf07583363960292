// Cell access shared by the editor's two list tables (sensors, lidar
// apertures): each row's values sit in Qt::UserRole beside their display text.
// GUI thread.
#pragma once

#include <QVariant>

class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace vemo::kairon::pilot_deck {

// The table's item at (row, column), made when missing.
QTableWidgetItem& tableCell(QTableWidget& table, int row, int column);
// Invalid for a missing item.
QVariant tableCellValue(const QTableWidget& table, int row, int column);
// The row of the first selected item; -1 for none.
int firstSelectedRow(const QTableWidget& table);
// An element editor is empty (Add shown) or loaded from a row (OK and Delete shown).
void showListEditorButtons(QWidget& add, QWidget& modify, QWidget& remove, bool loaded);

} // namespace vemo::kairon::pilot_deck
