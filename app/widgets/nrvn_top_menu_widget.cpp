#include "widgets/nrvn_top_menu_widget.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QTabBar>
#include <QTabWidget>

namespace vemo::kairon::pilot_deck {

NrvnTopMenuWidget::NrvnTopMenuWidget(QMainWindow* mainWindow)
    : QWidget(mainWindow), tabs_(new QTabWidget(this)), account_(new QWidget(this))
{
    setWindowFlags(Qt::FramelessWindowHint);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    account_->setObjectName("accountArea");
}

void NrvnTopMenuWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    account_->setGeometry(width() - accountWidth, 0, accountWidth, tabs_->tabBar()->height());
}

} // namespace vemo::kairon::pilot_deck
