/*
 * Sets the colours of the hinted entry field and keeps blank rows out of the list view.
 */
#include "tools/peer_log/nrvn_line_edit.h"

#include <QPersistentModelIndex>

namespace vemo::kairon::pilot_deck::log_view {

NrvnLineEdit::NrvnLineEdit(QWidget* parent, const QString& hint, bool password)
    : pilot_deck::NrvnLineEdit(parent, hint, password, Look{"padding: 2px; color: gray;", "padding: 2px; color: white;"})
{
}

void NrvnListView::removeBlankRows()
{
    QAbstractItemModel* items = model();
    if (items == nullptr) return;
    // Runs from the last row up, so a removal does not shift the rows still to be tested.
    for (int row = items->rowCount() - 1; row >= 0; --row) {
        if (items->index(row, 0).data().toString().trimmed().isEmpty()) items->removeRow(row);
    }
}

void NrvnListView::currentChanged(const QModelIndex& current, const QModelIndex&)
{
    // Follows its row when blank rows above go, and turns invalid if its own goes.
    const QPersistentModelIndex kept(current);
    removeBlankRows();
    // Either index may have gone with a blank row.
    QListView::currentChanged(kept, QModelIndex());
    viewport()->update();
}

} // namespace vemo::kairon::pilot_deck::log_view
