/*
 * Shows one robot as a card and turns clicks, menu choices and edits into signals or calls to the
 * robot info service. The state setters only repaint labels and, for setConnected, the stored
 * flag; the owner calls them as the connection changes. The brief information is gathered row by
 * row in info_ and reaches the label only through updateBriefInfo. The details window is a
 * separate top-level window that this entry creates, listens to and deletes.
 */
#include "robots/nrvn_device_entry_view.h"

#include "context/application_context.h"
#include "robots/nrvn_edit_robot_info_widget.h"
#include "services/i_robot_info_manager.h"
#include "host_api/widgets/prompt_runner.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <boost/pointer_cast.hpp>

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

const char* const green = "QLabel { color: #61DE67; }";
const char* const white = "QLabel { color: white; }";
// Dim, yet 4.5:1 on the dark panels (#696969 reads at 2.5:1 there).
const char* const grey = "QLabel { color: #9a9a9a; }";
// Neither connected nor given up.
const char* const amber = "QLabel { color: #E8B04A; }";

// Null when the context has no such service or it is of another type, so callers test the result.
boost::shared_ptr<IRobotInfoManager> robotInfo(const boost::shared_ptr<context::IContext>& context)
{
    return boost::dynamic_pointer_cast<IRobotInfoManager>(context->findServiceByType(typeid(IRobotInfoManager)));
}

} // namespace

NrvnDeviceEntryView::NrvnDeviceEntryView(const QString& name, int connectType, bool connected,
                                         const QString& robotId, QWidget* parent,
                                         boost::shared_ptr<context::IContext> context)
    : QWidget(parent),
      context_(context ? std::move(context) : context::getApplicationContext()),
      name_(name),
      connected_(connected),
      connectType_(connectType),
      robotId_(robotId)
{
    // Must come first: the calls below write to labels and a button that are created there.
    buildWidgets();
    setConnected(connected);
    colourName();

    actDetails_ = new QAction(tr("Robot Details ..."), this);
    actDrop_ = new QAction(tr("Drop %1").arg(name), this);
    connect(actDetails_, &QAction::triggered, this, &NrvnDeviceEntryView::onOpenEditDeviceWidget);
    connect(actDrop_, &QAction::triggered, this, &NrvnDeviceEntryView::onForgetDevice);
    connect(btnConnect_, &QPushButton::clicked, this, &NrvnDeviceEntryView::onButtonClicked);

    if (const auto info = robotInfo(context_))
        avatar_ = info->getAvatar(name_, connectType_).value_or(QString());
    // Only the path is settled here. The picture is drawn by updateAvatar, which the first resize
    // event calls.
    if (avatar_.isEmpty())
        avatar_ = defaultRobotAvatar;
}

NrvnDeviceEntryView::~NrvnDeviceEntryView()
{
    // The window has no parent widget, so Qt would not delete it along with this entry. The
    // QPointer is null if it is already gone, and deleting null does nothing.
    delete editWidget_;
}

NrvnEditRobotInfoWidget* NrvnDeviceEntryView::detailsWindow() const
{
    return editWidget_;
}

void NrvnDeviceEntryView::buildWidgets()
{
    setObjectName("DeviceEntry");
    setStyleSheet("QLabel#DeviceName { font-size: 12pt; }QWidget#ExtWidget { border-top: 1px solid rgb(96, 96, "
                  "96); padding: 0px; }QLabel#BriefInfo { margin-top: 5px; }");
    lblAvatar_ = new QLabel(this);
    lblAvatar_->setObjectName("DeviceAvatar");
    lblAvatar_->setFixedSize(48, 48);
    lblName_ = new QLabel(name_, this);
    lblName_->setObjectName("DeviceName");
    // Plain text keeps markup in a robot's name from being interpreted.
    lblName_->setTextFormat(Qt::PlainText);
    lblName_->setProperty("connectState", "display");
    lblState_ = new QLabel(this);
    lblState_->setObjectName("DeviceState");
    lblState_->setProperty("connectState", "display");

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblName_);
    texts->addWidget(lblState_);
    auto* head = new QHBoxLayout;
    head->addWidget(lblAvatar_);
    head->addSpacing(5);
    head->addLayout(texts);
    head->addStretch();

    extWidget_ = new QWidget(this);
    extWidget_->setObjectName("ExtWidget");
    lblBriefInfo_ = new QLabel(extWidget_);
    lblBriefInfo_->setObjectName("BriefInfo");
    // This label does interpret markup, which is why updateBriefInfo escapes each key and value.
    lblBriefInfo_->setTextFormat(Qt::RichText);
    lblBriefInfo_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    btnConnect_ = new QPushButton(extWidget_);
    btnConnect_->setObjectName("ConnectButton");
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(btnConnect_);
    auto* ext = new QVBoxLayout(extWidget_);
    ext->addWidget(lblBriefInfo_);
    ext->addLayout(buttonRow);
    extWidget_->hide();

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(head);
    outer->addWidget(extWidget_);
    updateBriefInfo();
}

void NrvnDeviceEntryView::setConnected(bool connected)
{
    connected_ = connected;
    lblName_->setStyleSheet(connected ? green : white);
    lblState_->setStyleSheet(connected ? green : grey);
    lblState_->setText(connected ? tr("Connected") : tr("Disconnected"));
    btnConnect_->setText(connected ? tr("Disconnect") : tr("Connect"));
}

// connected_ and the button text stay as they are, so for a connected robot a click still emits
// connectToDevice(false).
void NrvnDeviceEntryView::setReconnecting()
{
    lblName_->setStyleSheet(white);
    lblState_->setStyleSheet(amber);
    lblState_->setText(tr("Reconnecting"));
}

void NrvnDeviceEntryView::setNotAnswering()
{
    lblName_->setStyleSheet(white);
    lblState_->setStyleSheet(amber);
    lblState_->setText(tr("Not Answering"));
}

void NrvnDeviceEntryView::setDiscovered(bool discovered)
{
    discovered_ = discovered;
    colourName();
}

void NrvnDeviceEntryView::colourName()
{
    // Not being discovered outranks the connection: such a robot is grey even while connected_ is
    // true.
    lblName_->setStyleSheet(!discovered_ ? grey : connected_ ? green : white);
}

void NrvnDeviceEntryView::setRobotId(const QString& robotId)
{
    robotId_ = robotId;
    // An open details window holds its own copy of the id, by which it finds the robot's
    // controller, so it has to follow.
    if (editWidget_)
        editWidget_->setRobotId(robotId);
}

// Replaces the value of a known key in place and appends a new one, so the rows keep the order of
// their first setting. The label does not change until updateBriefInfo is called.
void NrvnDeviceEntryView::setInfo(const QString& key, const QString& value)
{
    for (auto& row : info_) {
        if (row.first == key) {
            row.second = value;
            return;
        }
    }
    info_.push_back({key, value});
}

void NrvnDeviceEntryView::clearInfo()
{
    info_.clear();
}

void NrvnDeviceEntryView::setAddress(const QString& address)
{
    address_ = address;
    setInfo(tr("Address"), address);
    // The shown name can depend on the address, so it is set again after address_ has changed.
    lblName_->setText(shownName());
}

QString NrvnDeviceEntryView::shownName() const
{
    const bool namedByHost = connectType_ == connectTypeAddress && address_.section(':', 0, 0) == name_;
    return namedByHost ? address_ : name_;
}

QSize NrvnDeviceEntryView::minimumSizeHint() const
{
    QSize hint = QWidget::minimumSizeHint();
    const QMargins margins = layout()->contentsMargins();
    // A layout leaves hidden widgets out of its hint, so the folded part is added by hand. With a
    // hint of 180, an extension of 230 and margins of 9 on both sides the result is max(180, 248)
    // = 248.
    hint.setWidth(std::max(hint.width(), extWidget_->minimumSizeHint().width() + margins.left() + margins.right()));
    return hint;
}

void NrvnDeviceEntryView::updateBriefInfo()
{
    if (info_.isEmpty()) {
        lblBriefInfo_->setText(tr("No information."));
        return;
    }
    QString html;
    for (const auto& row : info_)
        html += "<p style = 'margin: 3px;'>" + row.first.toHtmlEscaped() + ": " + row.second.toHtmlEscaped() + "</p>";
    lblBriefInfo_->setText(html + "<p></p>");
}

void NrvnDeviceEntryView::updateAvatar()
{
    const QPixmap picture(avatar_);
    // The shorter side bounds the square and the aspect ratio is kept: in the 48 by 48 label a 96
    // by 64 picture becomes 48 by 32.
    const int side = qMin(lblAvatar_->width(), lblAvatar_->height());
    lblAvatar_->setPixmap(picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void NrvnDeviceEntryView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateAvatar();
}

void NrvnDeviceEntryView::onSelectionChanged(bool selected)
{
    extWidget_->setVisible(selected);
}

void NrvnDeviceEntryView::onButtonClicked()
{
    lblName_->setProperty("color", "white");
    lblState_->setText(tr("Connecting"));
    // Asks for the opposite of the present state. connected_ is left alone until the owner reports
    // the result through setConnected.
    emit connectToDevice(!connected_);
}

QList<QAction*> NrvnDeviceEntryView::menuActions() const
{
    // Recomputed on each call, so the menu follows the state at the moment it opens. A connected
    // robot cannot be dropped, and a discovered one does not offer the action at all.
    actDrop_->setEnabled(!connected_);
    QList<QAction*> actions{actDetails_};
    if (connectType_ == connectTypeAddress)
        actions << actDrop_;
    return actions;
}

void NrvnDeviceEntryView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu("Robots", this);
    menu.addActions(menuActions());
    PromptRunner::current().runMenu(menu, event->globalPos());
    event->accept();
}

void NrvnDeviceEntryView::onForgetDevice()
{
    emit forgetDevice(this);
}

void NrvnDeviceEntryView::onOpenEditDeviceWidget()
{
    // At most one details window exists per entry; opening it again discards the old one with its
    // unsaved input and starts from the current values.
    delete editWidget_;
    RobotProfile profile;
    profile.name = name_;
    profile.avatar = avatar_;
    profile.method = connectType_ == connectTypeDiscovered ? "auto discovery" : "tcp/ip";
    profile.address = address_;
    profile.nameEditable = connectType_ == connectTypeAddress;
    // The address of a connected robot is locked, so it can be changed only after disconnecting; a
    // discovered robot's address is never editable here.
    profile.addressEditable = connectType_ == connectTypeAddress && !connected_;
    editWidget_ = new NrvnEditRobotInfoWidget(profile, robotId_, nullptr, context_);
    connect(editWidget_, &NrvnEditRobotInfoWidget::editRobot, this, &NrvnDeviceEntryView::onEditDevice);
    // Queued because the signal is emitted inside the window's own closeEvent: a direct call would
    // delete the window while that handler is still running.
    connect(editWidget_, &NrvnEditRobotInfoWidget::signalCloseEvent, this,
            &NrvnDeviceEntryView::onEditDeviceWidgetCloseEvent, Qt::QueuedConnection);
    editWidget_->show();
}

void NrvnDeviceEntryView::onEditDeviceWidgetCloseEvent()
{
    delete editWidget_;
}

void NrvnDeviceEntryView::onEditDevice(QString name, QString avatar, QString address)
{
    const auto info = robotInfo(context_);
    if (!info)
        return;
    if (name != name_) {
        // The rename goes first because updateRobot below looks up the row by the new name.
        info->renameRobot(name_, name);
        name_ = name;
        lblName_->setText(shownName());
    }
    // A change of the name alone ends here, without an update of the row and without
    // addressChanged.
    if (avatar == avatar_ && address == address_)
        return;
    const int colon = address.indexOf(':');
    const QString host = colon < 0 ? address : address.left(colon);
    const int port = (colon < 0 ? address : address.mid(colon + 1)).toInt();
    info->updateRobot(name_, connectType_, avatar, host, port);
    avatar_ = avatar;
    updateAvatar();
    // All rows are dropped and rebuilt, so what else the owner had put in with setInfo is gone
    // until it is set again.
    clearInfo();
    if (connectType_ == connectTypeDiscovered) {
        // A discovered robot keeps how it was found and has no address of its own.
        setInfo(tr("Method"), tr("auto discovery"));
        updateBriefInfo();
        return;
    }
    setInfo(tr("Method"), tr("tcp/ip"));
    setAddress(address);
    updateBriefInfo();
    emit addressChanged(host, port);
}

} // namespace vemo::kairon::pilot_deck
