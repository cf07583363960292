// The look every log table and log tab widget of both viewers gets. GUI thread.
#pragma once

#include <QStringList>

class QTableView;
class QTableWidget;

namespace vemo::kairon::pilot_deck::log_view {

// Exactly as the viewers have always styled their tab bars.
extern const char* const logTabStyleSheet;
// The selection colour of every log table.
extern const char* const logTableStyleSheet;

// The last column stretching, no sorting, no row numbers, whole-row selection,
// no editing, no focus, no grid, a delegate of its own.
void applyLogViewLook(QTableView& view);
// The same, with columns of these titles.
void applyLogTableLook(QTableWidget& table, const QStringList& titles);

} // namespace vemo::kairon::pilot_deck::log_view
