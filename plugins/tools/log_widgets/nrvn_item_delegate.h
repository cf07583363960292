// Paints a selected row in its own text colour (the level colour) on the
// selection background, not in the platform's highlighted-text colour. GUI thread.
#pragma once

#include <QItemDelegate>

namespace vemo::kairon::pilot_deck::log_view {

class NrvnItemDelegate : public QItemDelegate {
    Q_OBJECT

public:
    explicit NrvnItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vemo::kairon::pilot_deck::log_view
