// The peer log's entry fields: the host's hinted line edit, where text that
// only differs from the hint in surrounding spaces counts as nothing and an
// entry loses its surrounding spaces when focus moves. Beside it the list view
// of the filter dialog. GUI thread.
#pragma once

#include "host_api/widgets/nrvn_line_edit.h"

#include <QListView>

namespace vemo::kairon::pilot_deck::log_view {

class NrvnLineEdit : public pilot_deck::NrvnLineEdit {
    Q_OBJECT

public:
    NrvnLineEdit(QWidget* parent, const QString& hint, bool password);

protected:
    bool isHint(const QString& text) const override { return text.trimmed() == hint(); }
    QString settled(const QString& entered) const override { return entered.trimmed(); }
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
