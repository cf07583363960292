#include "main/status_bar_fit.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck {

StatusBarFit::StatusBarFit(QStatusBar& bar, QList<QLabel*> givers)
    : QObject(&bar), bar_(bar), givers_(std::move(givers))
{
    for (QLabel* giver : givers_) wholeTexts_.insert(giver, giver->text());
    bar_.installEventFilter(this);
}

void StatusBarFit::setText(QLabel& giver, const QString& text)
{
    wholeTexts_[&giver] = text;
}

bool StatusBarFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &bar_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) fit();
    return false;
}

void StatusBarFit::showWhole()
{
    for (QLabel* giver : givers_) {
        giver->setMinimumWidth(0);
        giver->setMaximumWidth(QWIDGETSIZE_MAX);
        giver->setText(wholeTexts_.value(giver));
        giver->setToolTip({});
    }
}

// What the bar needs with every field whole and the position at its ellipsis.
int StatusBarFit::wholeMinimumWidth()
{
    // A field's new text leaves the nested layout's cached size stale.
    for (QLayout* layout : bar_.findChildren<QLayout*>()) layout->invalidate();
    return bar_.layout()->totalMinimumSize().width();
}

void StatusBarFit::fit()
{
    showWhole();
    // A hidden bar has no width of its own yet: its fields stay whole until it shows.
    if (!bar_.isVisible()) return;
    const int excess = wholeMinimumWidth() - bar_.width();
    if (excess <= 0) return;
    const int cap = commonWidth(excess);
    for (QLabel* giver : givers_) {
        const QString whole = wholeTexts_.value(giver);
        const QFontMetrics metrics = giver->fontMetrics();
        const int wholeWidth = giver->sizeHint().width();
        if (wholeWidth <= cap) continue;
        const int aside = wholeWidth - metrics.horizontalAdvance(whole);
        const int width = std::max(cap, aside + metrics.horizontalAdvance(QChar(0x2026)));
        giver->setFixedWidth(width);
        giver->setText(metrics.elidedText(whole, Qt::ElideRight, width - aside));
        giver->setToolTip(whole);
    }
}

// The widest fields come down to one width, just enough to take up the excess:
// widths 160, 100, 90 and an excess of 80 give 90 (160 gives 70, 100 gives 10).
int StatusBarFit::commonWidth(int excess) const
{
    std::vector<int> widths;
    for (const QLabel* giver : givers_) widths.push_back(giver->sizeHint().width());
    std::sort(widths.begin(), widths.end(), std::greater<>());
    int wider = 0;
    for (size_t count = 1; count <= widths.size(); ++count) {
        wider += widths[count - 1];
        const int cap = (wider - excess) / int(count);
        if (count == widths.size() || cap >= widths[count]) return std::max(cap, 0);
    }
    return 0;
}

} // namespace vemo::kairon::pilot_deck
