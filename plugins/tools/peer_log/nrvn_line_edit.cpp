#include "tools/peer_log/nrvn_line_edit.h"

#include <QPersistentModelIndex>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

const char* const hintStyle = "padding: 2px; color: gray;";
const char* const textStyle = "padding: 2px; color: white;";

} // namespace

NrvnLineEdit::NrvnLineEdit(QWidget* parent, const QString& hint, bool password)
    : QLineEdit(parent), hint_(hint), password_(password)
{
    setStyleSheet(hintStyle);
    setText(hint_);
    connect(this, &QLineEdit::textChanged, this, &NrvnLineEdit::onTextChanged);
}

void NrvnLineEdit::onTextChanged(const QString& text)
{
    if (text.trimmed() == hint_) {
        entered_.clear();
        setStyleSheet(hintStyle);
        return;
    }
    setStyleSheet(textStyle);
    entered_ = text;
}

void NrvnLineEdit::focusInEvent(QFocusEvent* event)
{
    entered_ = entered_.trimmed();
    if (entered_.isEmpty()) {
        clear();
        if (password_) setEchoMode(QLineEdit::Password);
    }
    QLineEdit::focusInEvent(event);
}

void NrvnLineEdit::focusOutEvent(QFocusEvent* event)
{
    entered_ = entered_.trimmed();
    if (entered_.isEmpty()) {
        setText(hint_);
        if (password_) setEchoMode(QLineEdit::Normal);
    }
    QLineEdit::focusOutEvent(event);
}

void NrvnListView::removeBlankRows()
{
    QAbstractItemModel* items = model();
    if (items == nullptr) return;
    for (int row = items->rowCount() - 1; row >= 0; --row) {
        if (items->index(row, 0).data().toString().trimmed().isEmpty()) items->removeRow(row);
    }
}

void NrvnListView::currentChanged(const QModelIndex& current, const QModelIndex&)
{
    const QPersistentModelIndex kept(current);
    removeBlankRows();
    // Either index may have gone with a blank row.
    QListView::currentChanged(kept, QModelIndex());
    viewport()->update();
}

} // namespace vemo::kairon::pilot_deck::log_view
