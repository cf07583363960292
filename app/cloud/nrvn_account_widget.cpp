/*
 * Shows the account name with a triangle beside it and forwards what happens on it. Clicks on the
 * name or the triangle meet in toggleAccountInfo, which looks up the parent chain for the menu
 * that owns the panel. Other mouse events go through the base handler first and then, as a posted
 * copy, to whatever lies beneath. Going offline is one-way: setAccountName cuts the click
 * connection and hides the triangle, and nothing here restores them.
 */
#include "cloud/nrvn_account_widget.h"

#include "cloud/i_account_info_toggle.h"
#include "cloud/nrvn_clicked_label.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

IAccountInfoToggle::~IAccountInfoToggle() = default;

NrvnPointingHandButton::NrvnPointingHandButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

NrvnAccountWidget::NrvnAccountWidget(const QString& name, QWidget* parent) : QWidget(parent), accountName_(name)
{
    setObjectName("NrvnAccountWidget");
    resize(200, 36);
    setStyleSheet("QWidget { padding: 0px; margin: 0px;}");

    lblAccountName_ = new NrvnClickedLabel(this, name);
    lblAccountName_->setObjectName("lblAccountName");
    lblAccountName_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    btnTriangle_ = new NrvnPointingHandButton(QString::fromUtf8("\u25BC"), this);
    btnTriangle_->setObjectName("btnTriangle");
    btnTriangle_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // A light grey on the bar itself: plain gray reads at 2.6:1 on the dark theme.
    btnTriangle_->setStyleSheet("QPushButton { font-size: 6pt; padding-left: 2px; padding-right: 2px; "
                                "color: rgb(176, 176, 176); background-color: transparent;}");

    auto* row = new QHBoxLayout();
    row->setObjectName("accountRowLayout");
    // Takes all spare width, which pushes the name and the triangle to the right end; the
    // expanding items above and below the row centre it in the height.
    row->addItem(new QSpacerItem(5, 5, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(lblAccountName_);
    row->addWidget(btnTriangle_);
    row->addSpacing(10);
    auto* column = new QVBoxLayout(this);
    column->setObjectName("accountLayout");
    column->setContentsMargins(0, 0, 0, 0);
    column->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->addLayout(row);
    column->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));

    connect(btnTriangle_, &QPushButton::clicked, this, &NrvnAccountWidget::onBtnTriangleClicked);
    connect(lblAccountName_, &NrvnClickedLabel::clicked, this, &NrvnAccountWidget::onLblAccountNameClicked);
}

void NrvnAccountWidget::setAccountName(const QString& name)
{
    if (!name.isEmpty()) {
        accountName_ = name;
        lblAccountName_->setText(name);
        return;
    }
    // The translated text is stored as well, so accountName() returns it and not an empty string.
    // A second empty name is harmless: disconnect then finds nothing to remove.
    accountName_ = tr("Offline Mode");
    lblAccountName_->setText(accountName_);
    btnTriangle_->hide();
    disconnect(lblAccountName_, &NrvnClickedLabel::clicked, this, &NrvnAccountWidget::onLblAccountNameClicked);
}

void NrvnAccountWidget::onBtnTriangleClicked()
{
    toggleAccountInfo();
}

void NrvnAccountWidget::onLblAccountNameClicked(NrvnClickedLabel*)
{
    toggleAccountInfo();
}

void NrvnAccountWidget::toggleAccountInfo()
{
    // The top menu holds the widget in a slot of its own, so it may be further up.
    for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
        // A cast across to an unrelated interface, decided by the object's real type. The first
        // match ends the search; without one the click has no effect.
        if (auto* menu = dynamic_cast<IAccountInfoToggle*>(up)) {
            menu->toggleAccountInfo();
            return;
        }
    }
}

void NrvnAccountWidget::passOn(QMouseEvent* event)
{
    QWidget* parent = parentWidget();
    if (parent == nullptr)
        return;
    // childAt skips widgets with this attribute. Without it the search would find this widget
    // again, and the posted copy would come back here without end. It is cleared below, or the
    // widget would get no more mouse events.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    const QPoint inParent = mapTo(parent, event->pos());
    if (QWidget* under = parent->childAt(inParent)) {
        // The copy is needed because Qt owns the original only until the handler returns;
        // postEvent takes ownership of the new one. Only the local position changes: with this
        // widget at (600, 0) in the parent and a child beneath at (500, 0), a press at (10, 20) is
        // (610, 20) in the parent and (110, 20) in the child.
        QCoreApplication::postEvent(under, new QMouseEvent(event->type(), under->mapFrom(parent, inParent),
                                                           event->windowPos(), event->screenPos(), event->button(),
                                                           event->buttons(), event->modifiers()));
    }
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void NrvnAccountWidget::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    passOn(event);
}

void NrvnAccountWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    passOn(event);
}

void NrvnAccountWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    passOn(event);
}

void NrvnAccountWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    passOn(event);
}

} // namespace vemo::kairon::pilot_deck
