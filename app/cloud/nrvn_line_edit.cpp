/*
 * Keeps the entered text and the displayed hint apart in one line edit. Focus changes swap the
 * hint in and out, and onTextChanged sees each change of the text and decides whether it is input,
 * setting realText_ and the colour together.
 */
#include "cloud/nrvn_line_edit.h"

#include <QMouseEvent>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr const char* hintStyle = "NrvnLineEdit { padding: 2px; color: gray;}";
constexpr const char* textStyle = "NrvnLineEdit { padding: 2px; color: white;}";

} // namespace

NrvnLineEdit::NrvnLineEdit(QWidget* parent, const QString& hint, bool password)
    : QLineEdit(parent), hint_(hint), password_(password)
{
    setStyleSheet(hintStyle);
    setText(hint_);
    // Connected after the hint is set, so the first text does not pass through the slot.
    connect(this, &QLineEdit::textChanged, this, &NrvnLineEdit::onTextChanged);
}

void NrvnLineEdit::setHint(const QString& hint)
{
    hint_ = hint;
    // With the focus, the empty field stays blank until focusOutEvent.
    if (realText_.isEmpty() && !hasFocus())
        setText(hint_);
}

void NrvnLineEdit::onTextChanged(const QString& text)
{
    if (text == hint_) {
        realText_.clear();
        setStyleSheet(hintStyle);
        return;
    }
    setStyleSheet(textStyle);
    realText_ = text;
}

void NrvnLineEdit::focusInEvent(QFocusEvent* event)
{
    if (realText_.isEmpty()) {
        clear();
        // A password's hint needs the normal echo mode to be readable.
        if (password_)
            setEchoMode(QLineEdit::Password);
    }
    QLineEdit::focusInEvent(event);
}

void NrvnLineEdit::focusOutEvent(QFocusEvent* event)
{
    if (realText_.isEmpty()) {
        setText(hint_);
        if (password_)
            setEchoMode(QLineEdit::Normal);
    }
    QLineEdit::focusOutEvent(event);
}

NrvnPushButton::NrvnPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

NrvnPushButton::NrvnPushButton(QWidget* parent) : QPushButton(parent) {}

void NrvnPushButton::mouseMoveEvent(QMouseEvent*) {}

} // namespace vemo::kairon::pilot_deck
