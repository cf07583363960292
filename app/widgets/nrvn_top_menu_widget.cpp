#include "widgets/nrvn_top_menu_widget.h"

#include "widgets/account_slot.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QTabWidget>

namespace vemo::kairon::pilot_deck {

NrvnTopMenuWidget::NrvnTopMenuWidget(QMainWindow* mainWindow)
    : QWidget(mainWindow), tabs_(new QTabWidget(this)), account_(new AccountSlot(tabs_, accountWidth))
{
    setWindowFlags(Qt::FramelessWindowHint);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    account_->setObjectName("accountArea");
    // A corner has its own place beside the tab bar: the tabs stop before it.
    tabs_->setCornerWidget(account_, Qt::TopRightCorner);
}

} // namespace vemo::kairon::pilot_deck
