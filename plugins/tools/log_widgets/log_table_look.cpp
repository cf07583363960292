#include "tools/log_widgets/log_table_look.h"

#include "tools/log_widgets/nrvn_item_delegate.h"

#include <QHeaderView>
#include <QTableWidget>

namespace vemo::kairon::pilot_deck::log_view {

const char* const logTabStyleSheet =
    "QTabBar::tab { background-color: rgb(45, 45, 45); padding: 2px 2px 2px 2px; border-bottom: 4px solid "
    "rgb(45, 45, 45); margin: 0px 5px 5px 5px;  }QTabBar::tab:hover{ border-bottom: 5px solid #007acc; "
    "}QTabBar::tab:selected{ border-bottom: 5px solid #007acc;  }";

const char* const logTableStyleSheet = "selection-background-color: rgb(43, 83, 125);";

void applyLogTableLook(QTableWidget& table, const QStringList& titles)
{
    table.setColumnCount(titles.size());
    table.setHorizontalHeaderLabels(titles);
    table.horizontalHeader()->setStretchLastSection(true);
    table.horizontalHeader()->setSectionsClickable(false);
    table.verticalHeader()->hide();
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The table owns its delegate.
    table.setItemDelegate(new NrvnItemDelegate(&table));
    table.setStyleSheet(logTableStyleSheet);
    table.setFocusPolicy(Qt::NoFocus);
    table.setShowGrid(false);
}

} // namespace vemo::kairon::pilot_deck::log_view
