/*
 * Holds a tab widget with the account area in its right corner and drops an account panel down
 * beneath it. The panel is created on the main window, not on this strip, so its position is
 * computed in main window coordinates. It is placed again before each showing and at each resize.
 */
#include "main/nrvn_top_menu_widget.h"

#include "cloud/nrvn_account_info_widget.h"
#include "cloud/nrvn_account_widget.h"
#include "main/account_slot.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QTabWidget>

namespace vemo::kairon::pilot_deck {

// Members initialise in declaration order, whatever this list says: tabs_ must be declared before
// slot_, and slot_ before account_, as each is passed to the next.
NrvnTopMenuWidget::NrvnTopMenuWidget(QMainWindow* mainWindow)
    : QWidget(mainWindow), mainWindow_(mainWindow), tabs_(new QTabWidget(this)),
      slot_(new AccountSlot(tabs_, accountWidth)), account_(new NrvnAccountWidget("username", slot_)),
      accountInfo_(new NrvnAccountInfoWidget(mainWindow))
{
    setWindowFlags(Qt::FramelessWindowHint);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    slot_->setObjectName("accountArea");
    auto* slotLayout = new QHBoxLayout(slot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slotLayout->addWidget(account_);
    // A corner has its own place beside the tab bar: the tabs stop before it.
    tabs_->setCornerWidget(slot_, Qt::TopRightCorner);
    accountInfo_->hide();
}

void NrvnTopMenuWidget::setUserName(const QString& name)
{
    account_->setAccountName(name);
}

void NrvnTopMenuWidget::toggleAccountInfo()
{
    if (accountInfo_->isVisible()) {
        accountInfo_->hide();
        return;
    }
    placeAccountInfo();
    accountInfo_->show();
    // Above the central widget and the docks, which are the window's later children.
    accountInfo_->raise();
}

void NrvnTopMenuWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAccountInfo();
}

void NrvnTopMenuWidget::placeAccountInfo()
{
    const QPoint bottomRight = account_->mapTo(mainWindow_, QPoint(account_->width(), account_->height()));
    // The panel ends 5 pixels left of the account's right edge and starts 2 below it: with that
    // corner at (800, 30) and a panel 200 wide, it moves to (595, 32).
    accountInfo_->move(bottomRight.x() - accountInfo_->width() - 5, bottomRight.y() + 2);
}

} // namespace vemo::kairon::pilot_deck
