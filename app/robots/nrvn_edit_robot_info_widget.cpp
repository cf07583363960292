/*
 * Shows and edits the details of one robot in up to three tabs. The profile tab works on values
 * handed in and returns changes through editRobot, storing nothing itself. The sensor and
 * parameter tabs are added only when the robot is the manager's selected one and has a controller
 * at construction. Parameters are read from and written to the robot itself, each step blocking
 * the caller for up to readWait_. Every way out goes through close, whose closeEvent tells the
 * owner.
 */
#include "robots/nrvn_edit_robot_info_widget.h"

#include "context/application_context.h"
#include "host_api/controller/controller.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/widgets/failure_label.h"
#include "robots/nrvn_sensors_info_widget.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <boost/pointer_cast.hpp>

#include <exception>
#include <utility>

namespace vemo::kairon::pilot_deck {

// These resource paths also serve as the avatar values themselves: they are compared with the
// stored avatar and handed back through editRobot, so changing a path means that avatars
// remembered under the old one no longer match.
const char* const robotAvatars[5] = {
    ":/Robots/res/robots/robot_avatar_01.png", ":/Robots/res/robots/robot_avatar_02.png",
    ":/Robots/res/robots/robot_avatar_03.png", ":/Robots/res/robots/robot_avatar_04.png",
    ":/Robots/res/robots/robot_avatar_05.png"};
const char* const defaultRobotAvatar = robotAvatars[0];

namespace {

const char* const maxSpeedKey = "base.max_moving_speed";
const char* const powerOffKey = "base.power_off_wait_time";
const char* const customizedWord = "customized";

// Waits for a reply of the robot for up to wait; false without one. Throws
// what the request threw.
template <typename T>
bool replyWithin(boost::shared_future<T> future, std::chrono::milliseconds wait, T& reply)
{
    // valid is tested first because waiting on a future without shared state is an error. The wait
    // is converted since the boost future takes boost's own durations. On false, reply is
    // untouched.
    if (!future.valid() ||
        future.wait_for(boost::chrono::milliseconds(wait.count())) != boost::future_status::ready)
        return false;
    reply = future.get();
    return true;
}

QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

NrvnEditRobotInfoWidget::NrvnEditRobotInfoWidget(const RobotProfile& profile, const QString& robotId,
                                                 QWidget* parent, boost::shared_ptr<context::IContext> context,
                                                 std::chrono::milliseconds readWait)
    : QWidget(parent),
      context_(context ? std::move(context) : context::getApplicationContext()),
      readWait_(readWait),
      name_(profile.name),
      avatar_(profile.avatar),
      address_(profile.address),
      robotId_(robotId)
{
    setWindowTitle(tr("Robot Details"));
    tabWidget_ = new QTabWidget(this);
    tabWidget_->setStyleSheet(
        "QTabBar::tab { background-color: rgb(45, 45, 45); padding: 2px 2px 2px 2px; border-bottom: 4px solid "
        "rgb(45, 45, 45); margin: 0px 5px 5px 5px;  }QTabBar::tab:hover{ border-bottom: 5px solid #007acc; "
        "}QTabBar::tab:selected{ border-bottom: 5px solid #007acc;  }");
    tabWidget_->addTab(buildProfilePage(profile), tr("Profile"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabWidget_);
    setFixedSize(900, 450);

    // Checked once, so a robot that connects later gets these tabs only in a newly opened window.
    // sensors_ stays null without them, which setRobotId has to allow for.
    if (selectedController()) {
        sensors_ = new NrvnSensorsInfoWidget(robotId_, this, context_);
        tabWidget_->addTab(sensors_, tr("Sensors"));
        tabWidget_->addTab(buildParameterPage(), tr("Parameter"));
    }
}

QWidget* NrvnEditRobotInfoWidget::buildProfilePage(const RobotProfile& profile)
{
    // Created without a parent; the tab widget takes ownership when the page is added.
    auto* page = new QWidget;
    lblAvatar_ = new QLabel(page);
    lblAvatar_->setPixmap(QPixmap(avatar_));
    txtName_ = new QLineEdit(profile.name, page);
    txtName_->setObjectName("txtName");
    // A disabled field keeps its initial text, so the comparison in onBtnProfileOkClicked sees no
    // change in it.
    txtName_->setEnabled(profile.nameEditable);
    lblMethod_ = new QLabel(profile.method, page);
    txtAddress_ = new QLineEdit(profile.address, page);
    txtAddress_->setObjectName("txtAddress");
    txtAddress_->setEnabled(profile.addressEditable);
    txtId_ = new QLineEdit(robotId_, page);
    txtId_->setObjectName("txtId");
    // Read-only rather than disabled, so the id can still be selected and copied.
    txtId_->setReadOnly(true);

    auto* column = new QVBoxLayout;
    column->addWidget(lblAvatar_);
    column->addWidget(new QLabel(tr("Name:"), page));
    column->addWidget(txtName_);
    column->addWidget(new QLabel(tr("Method:"), page));
    column->addWidget(lblMethod_);
    column->addWidget(new QLabel(tr("Address:"), page));
    column->addWidget(txtAddress_);
    auto* idRow = new QGridLayout;
    idRow->addWidget(new QLabel(tr("ID"), page), 0, 0);
    idRow->addWidget(txtId_, 0, 1);
    column->addLayout(idRow);

    lstAvatars_ = new QListWidget(page);
    lstAvatars_->setObjectName("lstAvatars");
    lstAvatars_->setViewMode(QListView::IconMode);
    lstAvatars_->setIconSize(QSize(64, 64));
    // Icon mode would otherwise let the user drag the pictures about; here they are only choices.
    lstAvatars_->setDragDropMode(QAbstractItemView::NoDragDrop);
    lstAvatars_->setMovement(QListView::Static);
    fillAvatarList();

    auto* top = new QHBoxLayout;
    top->addLayout(column);
    top->addWidget(lstAvatars_);
    auto* ok = new QPushButton(tr("Ok"), page);
    ok->setObjectName("btnProfileOk");
    auto* cancel = new QPushButton(tr("Cancel"), page);
    cancel->setObjectName("btnProfileCancel");
    connect(ok, &QPushButton::clicked, this, &NrvnEditRobotInfoWidget::onBtnProfileOkClicked);
    connect(cancel, &QPushButton::clicked, this, &NrvnEditRobotInfoWidget::onBtnProfileCancelClicked);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addStretch();
    layout->addLayout(buttonRow(ok, cancel));
    return page;
}

void NrvnEditRobotInfoWidget::fillAvatarList()
{
    for (const char* path : robotAvatars) {
        auto* item = new QListWidgetItem(QIcon(path), QString(), lstAvatars_);
        // The item shows just an icon, so its path is kept as data for onBtnProfileOkClicked to
        // read back.
        item->setData(Qt::UserRole, QString(path));
        // An avatar that is none of the listed paths leaves no item selected here; Ok then falls
        // back to avatar_ if there is still no current item.
        if (avatar_ == path)
            lstAvatars_->setCurrentItem(item);
    }
}

QWidget* NrvnEditRobotInfoWidget::buildParameterPage()
{
    auto* page = new QWidget;
    page->setObjectName("ParameterPage");
    lblMaxSpeed_ = new QLabel(tr("Max Moving Speed"), page);
    cbxSpeed_ = new QComboBox(page);
    cbxSpeed_->setObjectName("cbxSpeed");
    cbxSpeed_->setFixedSize(200, 25);
    // The shown text is translated, while the item data keeps the word the robot understands.
    // Lookups and writes use the data, so they work in any language.
    for (const char* speed : {"high", "medium", "low", customizedWord})
        cbxSpeed_->addItem(tr(speed), QString(speed));
    txtCustomSpeed_ = new QLineEdit(page);
    txtCustomSpeed_->setObjectName("txtCustomSpeed");
    lblPowerOff_ = new QLabel(tr("Power Off Wait Time"), page);
    txtPowerOff_ = new QLineEdit(page);
    txtPowerOff_->setObjectName("txtPowerOff");
    lblParamProblem_ = new QLabel(page);
    lblParamProblem_->setObjectName("lblParamProblem");
    lblParamProblem_->setTextFormat(Qt::PlainText);
    lblParamProblem_->setStyleSheet("QLabel { color: red; }");
    lblParamProblem_->hide();

    auto* grid = new QGridLayout;
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(cbxSpeed_);
    speedRow->addWidget(txtCustomSpeed_);
    speedRow->addStretch();
    grid->addWidget(lblMaxSpeed_, 0, 0);
    grid->addLayout(speedRow, 0, 1);
    auto* powerOffRow = new QHBoxLayout;
    powerOffRow->addWidget(txtPowerOff_);
    powerOffRow->addStretch();
    grid->addWidget(lblPowerOff_, 1, 0);
    grid->addLayout(powerOffRow, 1, 1);

    btnParamOk_ = new QPushButton(tr("Ok"), page);
    btnParamOk_->setObjectName("btnParamOk");
    auto* cancel = new QPushButton(tr("Cancel"), page);
    cancel->setObjectName("btnParamCancel");
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addWidget(lblParamProblem_);
    layout->addStretch();
    layout->addLayout(buttonRow(btnParamOk_, cancel));

    // Connected only after the items are in: adding the first item changes the index, and the slot
    // would then use txtCustomSpeed_ before it was created.
    connect(cbxSpeed_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NrvnEditRobotInfoWidget::onCbxCurrentIndexChanged);
    connect(btnParamOk_, &QPushButton::clicked, this, &NrvnEditRobotInfoWidget::onBtnParamOkClicked);
    connect(cancel, &QPushButton::clicked, this, &NrvnEditRobotInfoWidget::onBtnParamCancelClicked);
    // Needs all fields of the page, since it fills, disables or hides them.
    loadParameters();
    return page;
}

// Looked up afresh for each use because the selection or the connection may change while the
// window is open. Null when there is no manager, no selected robot or one with another id, so
// parameters never go to a different robot.
NrvnEditRobotInfoWidget::ControllerPtr NrvnEditRobotInfoWidget::selectedController() const
{
    const auto manager = boost::dynamic_pointer_cast<IRobotManager>(context_->findServiceByType(typeid(IRobotManager)));
    if (!manager)
        return nullptr;
    const boost::shared_ptr<IRobot> robot = manager->getSelectedRobot();
    if (!robot || QString::fromStdString(robot->getId()) != robotId_)
        return nullptr;
    return robot->getController();
}

void NrvnEditRobotInfoWidget::loadParameters()
{
    const ControllerPtr controller = selectedController();
    if (!controller)
        return;
    std::string speed;
    bool read = false;
    // An exception from the request counts the same as no answer in time: read stays false.
    try {
        read = replyWithin(controller->getSystemParameter(maxSpeedKey), readWait_, speed);
    } catch (...) {
    }
    if (!read) {
        // Nothing shown could be trusted, and Ok would overwrite the robot's value.
        showParameterProblem(tr("Could not read the robot's parameters."));
        // The element type is spelled out because the pointers are of different classes and no
        // common type could be deduced from them.
        for (QWidget* field : std::initializer_list<QWidget*>{cbxSpeed_, txtCustomSpeed_, txtPowerOff_, btnParamOk_})
            field->setEnabled(false);
        return;
    }
    const int index = cbxSpeed_->findData(QString::fromStdString(speed));
    // "medium" is found at index 1 and selected. A value such as "0.8" is not found (-1), so
    // "customized" is selected and the text field shows 0.8. The word "customized" itself, if the
    // robot reports it, is also treated as free text.
    if (index >= 0 && speed != customizedWord) {
        cbxSpeed_->setCurrentIndex(index);
    } else {
        cbxSpeed_->setCurrentIndex(cbxSpeed_->findData(QString(customizedWord)));
        txtCustomSpeed_->setText(QString::fromStdString(speed));
    }
    // Called by hand because selecting the index that is already current sends no signal: with
    // "high" at index 0 the custom field would otherwise stay visible.
    onCbxCurrentIndexChanged(cbxSpeed_->currentIndex());

    try {
        std::string wait;
        if (replyWithin(controller->getSystemParameter(powerOffKey), readWait_, wait))
            txtPowerOff_->setText(QString::fromStdString(wait));
        else
            powerOffSupported_ = false;
    } catch (...) {
        // Unlike the speed, this parameter is optional: without an answer its row is hidden and Ok
        // leaves it out, while the rest of the page stays usable.
        powerOffSupported_ = false;
    }
    if (!powerOffSupported_) {
        lblPowerOff_->hide();
        txtPowerOff_->hide();
    }
}

void NrvnEditRobotInfoWidget::onCbxCurrentIndexChanged(int index)
{
    txtCustomSpeed_->setVisible(cbxSpeed_->itemData(index).toString() == customizedWord);
}

bool NrvnEditRobotInfoWidget::writeParameter(const ControllerPtr& controller, const std::string& key,
                                             const QString& value)
{
    try {
        bool done = false;
        // Two things must hold: an answer in time, and that answer being true. replyWithin fills
        // done before the right side of && reads it.
        return replyWithin(controller->setSystemParameter(key, value.toStdString()), readWait_, done) && done;
    } catch (...) {
        return false;
    }
}

void NrvnEditRobotInfoWidget::showParameterProblem(const QString& text)
{
    showFailureLabel(*lblParamProblem_, text);
    lblParamProblem_->show();
}

void NrvnEditRobotInfoWidget::onBtnParamOkClicked()
{
    const ControllerPtr controller = selectedController();
    // With the robot no longer selected or without a controller there is nothing to write to, so
    // the window closes and the input is dropped.
    if (!controller) {
        close();
        return;
    }
    const QString choice = cbxSpeed_->currentData().toString();
    // For "customized" the typed text is sent, not the word.
    const QString speed = choice == customizedWord ? txtCustomSpeed_->text() : choice;
    QStringList failed;
    if (!writeParameter(controller, maxSpeedKey, speed))
        failed << maxSpeedKey;
    // Tried even when the speed failed, so the message can name both keys. A write that succeeded
    // is not undone when the other fails; the window stays open and the next Ok sends both again.
    if (powerOffSupported_ && !writeParameter(controller, powerOffKey, txtPowerOff_->text()))
        failed << powerOffKey;
    if (!failed.isEmpty()) {
        showParameterProblem(tr("The robot did not take: %1").arg(failed.join(", ")));
        return;
    }
    close();
}

void NrvnEditRobotInfoWidget::onBtnParamCancelClicked()
{
    close();
}

void NrvnEditRobotInfoWidget::onBtnProfileOkClicked()
{
    const QListWidgetItem* current = lstAvatars_->currentItem();
    const QString avatar = current ? current->data(Qt::UserRole).toString() : avatar_;
    const QString name = txtName_->text();
    const QString address = txtAddress_->text();
    // The signal goes out before close and only for a real difference, so Ok on an untouched page
    // changes nothing at the owner.
    if (name != name_ || avatar != avatar_ || address != address_)
        emit editRobot(name, avatar, address);
    close();
}

void NrvnEditRobotInfoWidget::onBtnProfileCancelClicked()
{
    close();
}

void NrvnEditRobotInfoWidget::setRobotId(const QString& robotId)
{
    // selectedController compares against this id, so an outdated one would cut the parameter page
    // off from its robot.
    robotId_ = robotId;
    txtId_->setText(robotId);
    if (sensors_ != nullptr) sensors_->setRobotId(robotId);
}

void NrvnEditRobotInfoWidget::closeEvent(QCloseEvent* event)
{
    // Sent for the buttons and the title bar alike, since both end in a close event. Accepting the
    // event only hides the window; deleting it is left to whoever listens.
    emit signalCloseEvent();
    event->accept();
}

} // namespace vemo::kairon::pilot_deck
