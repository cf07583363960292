// The login fields: a line edit that shows its hint as ordinary grey text
// while it is empty, hides a password only once the user is typing, and keeps
// the real text apart from what is shown (typing the hint itself counts as
// empty). GUI thread.
#pragma once

#include <QLineEdit>
#include <QPushButton>

namespace vemo::kairon::pilot_deck {

class NrvnLineEdit : public QLineEdit {
    Q_OBJECT
public:
    NrvnLineEdit(QWidget* parent, const QString& hint, bool password);

    // What the user entered; empty while the hint shows.
    QString realText() const { return realText_; }
    // Shown at once while the field is empty.
    void setHint(const QString& hint);

public slots:
    void onTextChanged(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString hint_;
    QString realText_;
    bool password_;
};

// A push button that ignores mouse moves, so a frameless window under it is not dragged.
class NrvnPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit NrvnPushButton(const QString& text, QWidget* parent = nullptr);
    explicit NrvnPushButton(QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace vemo::kairon::pilot_deck
