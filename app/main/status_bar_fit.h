// Keeps the main window's status fields inside the bar's width. The map
// position (an ElidedLabel with stretch) gives up room first, down to its
// ellipsis; when the whole fields are still wider than the bar, the widest of
// the fields that may give up room come down to one common width, each cut
// text ending in "…" with its whole text as its tool tip. Refits on the bar's
// resize and show, and after its owner sets texts. GUI thread.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;

namespace vemo::kairon::pilot_deck {

class StatusBarFit : public QObject {
public:
    // givers: the fields that may show cut; they must be on bar.
    StatusBarFit(QStatusBar& bar, QList<QLabel*> givers);

    // The giver's whole text; shown cut when the bar has no room for it. Call fit() after.
    void setText(QLabel& giver, const QString& text);
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int wholeMinimumWidth();
    int commonWidth(int excess) const;
    void showWhole();

    QStatusBar& bar_;
    QList<QLabel*> givers_;
    QHash<QLabel*, QString> wholeTexts_;
};

} // namespace vemo::kairon::pilot_deck
