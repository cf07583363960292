/*
 * Builds a fixed 150 by 80 panel of two clickable labels with a dividing line between them, and
 * turns their clicks into account actions. The constructor does the whole layout and wires each
 * label to its slot. The slots hand the context kept at construction to the shared helpers for the
 * web page and the saved login. Signing out also ends the event loop; opening the web page does
 * not.
 */
#include "cloud/nrvn_account_info_widget.h"

#include "cloud/account_web_page.h"
#include "cloud/saved_login_keys.h"
#include "context/application_context.h"
#include "cloud/nrvn_clicked_label.h"

#include <QCoreApplication>
#include <QFrame>
#include <QVBoxLayout>

#include <utility>

namespace vemo::kairon::pilot_deck {

NrvnAccountInfoWidget::NrvnAccountInfoWidget(QWidget* parent, boost::shared_ptr<context::IContext> context)
    : QWidget(parent), context_(context ? std::move(context) : context::getApplicationContext())
{
    setObjectName("NrvnAccountInfoWidget");
    resize(150, 80);
    // Opaque: the panel drops over the command strip and the map view.
    setStyleSheet("QWidget { padding: 0px; margin: 0px; border-width: 1px; border-style: solid; border-color: "
                  "rgb(96, 96, 96); background-color: rgb(45, 45, 45); } QLabel { border: none; }");
    auto* inner = new QWidget(this);
    inner->setObjectName("accountInfoInner");
    inner->resize(150, 80);

    auto* setting = new NrvnClickedLabel(inner, tr("Account setting"));
    setting->setObjectName("lblAccountSetting");
    setting->setAlignment(Qt::AlignCenter);
    auto* logOut = new NrvnClickedLabel(inner, tr("Sign out"));
    logOut->setObjectName("lblLogOut");
    logOut->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(inner);
    layout->setObjectName("accountInfoLayout");
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(setting);
    layout->addWidget(logOut);

    // Not in the layout but a child of the panel itself: y 40 is half of the height 80. A change
    // of the panel's size has to move the line by hand; raise keeps it above inner.
    auto* line = new QFrame(this);
    line->setObjectName("accountInfoLine");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, 40, 150, 1);
    line->setStyleSheet("QFrame { background-color: rgb(96, 96, 96); }");
    line->raise();

    connect(logOut, &NrvnClickedLabel::clicked, this, &NrvnAccountInfoWidget::onLblLogOutClicked);
    connect(setting, &NrvnClickedLabel::clicked, this, &NrvnAccountInfoWidget::onLblAccountSettingClicked);
}

void NrvnAccountInfoWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    hide();
}

void NrvnAccountInfoWidget::onLblAccountSettingClicked(NrvnClickedLabel*)
{
    openAccountWebPage("account/lostandfound", context_);
}

void NrvnAccountInfoWidget::onLblLogOutClicked(NrvnClickedLabel*)
{
    // Saved before the exit is requested, so that the restarted program finds the signed-out
    // state.
    writeSignedOut(context_);
    QCoreApplication::exit(restartExitCode);
}

} // namespace vemo::kairon::pilot_deck
