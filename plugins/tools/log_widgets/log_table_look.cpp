/*
 * Gives log tables and their tab bars a common look. applyLogTableLook sets up the columns of a
 * QTableWidget and then hands it to applyLogViewLook, which works on any QTableView.
 */
#include "tools/log_widgets/log_table_look.h"

#include "tools/log_widgets/nrvn_item_delegate.h"

#include <QHeaderView>
#include <QTableWidget>

namespace vemo::kairon::pilot_deck::log_view {

// The header's extern declaration gives this constant external linkage; without that include it
// would be private to this source.
const char* const logTabStyleSheet =
    "QTabBar::tab { background-color: rgb(45, 45, 45); padding: 2px 2px 2px 2px; border-bottom: 4px solid "
    "rgb(45, 45, 45); margin: 0px 5px 5px 5px;  }QTabBar::tab:hover{ border-bottom: 5px solid #007acc; "
    "}QTabBar::tab:selected{ border-bottom: 5px solid #007acc;  }";

const char* const logTableStyleSheet = "selection-background-color: rgb(43, 83, 125);";

void applyLogViewLook(QTableView& view)
{
    // The last column fills the spare width, so callers size only the columns before it.
    view.horizontalHeader()->setStretchLastSection(true);
    view.horizontalHeader()->setSectionsClickable(false);
    view.verticalHeader()->hide();
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The view owns its delegate.
    view.setItemDelegate(new NrvnItemDelegate(&view));
    view.setStyleSheet(logTableStyleSheet);
    view.setFocusPolicy(Qt::NoFocus);
    view.setShowGrid(false);
}

void applyLogTableLook(QTableWidget& table, const QStringList& titles)
{
    // The count has to be set first, because labels are applied only to columns that exist.
    table.setColumnCount(titles.size());
    table.setHorizontalHeaderLabels(titles);
    applyLogViewLook(table);
}

} // namespace vemo::kairon::pilot_deck::log_view
