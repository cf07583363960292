// A line edit that shows its hint as ordinary text while it is empty, hides a
// password only once the user is typing, and keeps the real text apart from
// what is shown (typing the hint itself counts as empty). The host's login
// fields use it as it is; a plug-in's field may say what counts as the hint and
// what is kept of an entry when focus moves. GUI thread.
#pragma once

#include <QLineEdit>

namespace vemo::kairon::pilot_deck {

class NrvnLineEdit : public QLineEdit {
    Q_OBJECT
public:
    NrvnLineEdit(QWidget* parent, const QString& hint, bool password);

    // What the user entered; empty while the hint shows.
    QString realText() const { return realText_; }
    // What counts as entered from now on; the shown text stays.
    void setRealText(const QString& text) { realText_ = text; }
    // Shown at once while the field is empty.
    void setHint(const QString& hint);

public slots:
    void onTextChanged(const QString& text);

protected:
    // The style sheets while the hint shows and while the user's text does.
    struct Look {
        const char* hint;
        const char* text;
    };
    NrvnLineEdit(QWidget* parent, const QString& hint, bool password, Look look);

    const QString& hint() const { return hint_; }
    // Whether the shown text is the hint, typed in or shown.
    virtual bool isHint(const QString& text) const { return text == hint_; }
    // What is kept of an entry when focus comes or goes.
    virtual QString settled(const QString& entered) const { return entered; }

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString hint_;
    QString realText_;
    bool password_;
    Look look_;
};

} // namespace vemo::kairon::pilot_deck
