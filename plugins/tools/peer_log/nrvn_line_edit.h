// A line edit that shows a grey hint while nothing is entered; the hint
// itself, typed in, counts as nothing. Not the host's line edit of the same
// name. GUI thread.
#pragma once

#include <QLineEdit>
#include <QListView>

namespace vemo::kairon::pilot_deck::log_view {

class NrvnLineEdit : public QLineEdit {
    Q_OBJECT

public:
    NrvnLineEdit(QWidget* parent, const QString& hint, bool password);

    // What the user typed, never the hint.
    const QString& enteredText() const { return entered_; }
    void setEnteredText(const QString& text) { entered_ = text; }

public slots:
    void onTextChanged(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const QString hint_;
    QString entered_;
    const bool password_;
};

// A list view that drops its blank rows whenever the current row changes.
class NrvnListView : public QListView {
    Q_OBJECT

public:
    using QListView::QListView;

    // Also what a change of the current row does.
    void removeBlankRows();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

} // namespace vemo::kairon::pilot_deck::log_view
