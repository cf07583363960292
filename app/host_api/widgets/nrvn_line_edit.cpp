/*
 * Shows the hint as the field's own text and tracks the entry separately in realText_. Each change
 * of text passes through onTextChanged, which updates realText_ and the colours, while the focus
 * events take the hint out and put it back.
 */
#include "host_api/widgets/nrvn_line_edit.h"

namespace vemo::kairon::pilot_deck {

NrvnLineEdit::NrvnLineEdit(QWidget* parent, const QString& hint, bool password)
    : NrvnLineEdit(parent, hint, password,
                   Look{"NrvnLineEdit { padding: 2px; color: gray;}", "NrvnLineEdit { padding: 2px; color: white;}"})
{
}

NrvnLineEdit::NrvnLineEdit(QWidget* parent, const QString& hint, bool password, Look look)
    : QLineEdit(parent), hint_(hint), password_(password), look_(look)
{
    // Set by hand because the slot is connected only after the hint is in place.
    setStyleSheet(look_.hint);
    setText(hint_);
    connect(this, &QLineEdit::textChanged, this, &NrvnLineEdit::onTextChanged);
}

void NrvnLineEdit::setHint(const QString& hint)
{
    // Stored before setText, so that onTextChanged recognises the new text as the hint and keeps
    // realText_ empty.
    hint_ = hint;
    if (realText_.isEmpty() && !hasFocus())
        setText(hint_);
}

void NrvnLineEdit::onTextChanged(const QString& text)
{
    if (isHint(text)) {
        realText_.clear();
        setStyleSheet(look_.hint);
        return;
    }
    setStyleSheet(look_.text);
    realText_ = text;
}

void NrvnLineEdit::focusInEvent(QFocusEvent* event)
{
    realText_ = settled(realText_);
    if (realText_.isEmpty()) {
        clear();
        if (password_)
            setEchoMode(QLineEdit::Password);
    }
    QLineEdit::focusInEvent(event);
}

void NrvnLineEdit::focusOutEvent(QFocusEvent* event)
{
    realText_ = settled(realText_);
    if (realText_.isEmpty()) {
        setText(hint_);
        // The hint must be legible, so the echo is masked only from focus until an empty field
        // loses it.
        if (password_)
            setEchoMode(QLineEdit::Normal);
    }
    QLineEdit::focusOutEvent(event);
}

} // namespace vemo::kairon::pilot_deck
