/*
 * Draws its own background, keeps the close button in its corner and turns mouse events into
 * window moves. A left press sets anchor_, each move of the drag shifts the window and renews it,
 * and the release clears it; an empty anchor_ means no drag is under way. Nothing here connects
 * the close button, so a subclass or owner must give its click, and with it Escape, an effect.
 */
#include "vexel_cfg_tool/wizard/vexel_cfg_tool_window.h"

#include "vexel_cfg_tool/resources/vexel_cfg_tool_resources.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace vemo::kairon::pilot_deck {

VexelCfgToolWindow::VexelCfgToolWindow(const QString& objectName, const QString& title)
    : close_(new QPushButton(this))
{
    setObjectName(objectName);
    setWindowTitle(title);
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(1280, 720);
    setStyleSheet(vexelCfgToolStyleSheet());
    close_->setObjectName("closeButton");
    close_->setFixedSize(16, 16);
    close_->move(closeButtonPosition());
}

QPoint VexelCfgToolWindow::closeButtonPosition() const
{
    // 16 px in from the top right corner: (1248, 16) at 1280 px wide.
    return {width() - 2 * close_->width(), close_->height()};
}

void VexelCfgToolWindow::raiseCloseButton()
{
    close_->raise();
}

void VexelCfgToolWindow::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void VexelCfgToolWindow::resizeEvent(QResizeEvent*)
{
    close_->move(closeButtonPosition());
}

void VexelCfgToolWindow::keyPressEvent(QKeyEvent* event)
{
    // Without a frame there is no other way to close the window from the keyboard.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close_->click();
    else
        QWidget::keyPressEvent(event);
}

void VexelCfgToolWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        anchor_ = event->globalPos();
}

void VexelCfgToolWindow::mouseMoveEvent(QMouseEvent* event)
{
    // A move event reports the held buttons in buttons(); its button() is always NoButton.
    if (!anchor_ || !(event->buttons() & Qt::LeftButton))
        return;
    // Global positions stay valid while the window moves under the cursor. From anchor (100, 100)
    // to (130, 90) the window shifts by (30, -10), and the renewed anchor keeps the next event
    // from adding that shift again.
    move(pos() + event->globalPos() - *anchor_);
    anchor_ = event->globalPos();
}

void VexelCfgToolWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        anchor_.reset();
}

} // namespace vemo::kairon::pilot_deck
