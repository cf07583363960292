/*
 * Lets an operator read and change a robot's motion strategy and two speed limits through futures
 * that the controller returns. Results are fetched only after waitForFuture, which polls in short
 * passes, has seen them ready. Construction order matters: the widgets are built before their
 * signals are connected and before the first load. The speed code handles both limits through
 * sections(), whose entries point at the member flags, so a failed read is remembered until the
 * next robot connection. Speed writes go out one at a time, and each must be accepted before the
 * next.
 */
#include "main/nrvn_robot_speed_widget.h"

#include "main/find_service.h"

#include "context/application_context.h"
#include "host_api/commands/failure_text.h"
#include "host_api/commands/robot_answer_wait.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "features/system_resource/kairon_private_config.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/services/i_robot.h"
#include "host_api/widgets/failure_label.h"
#include "system/detail/exception_base.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

using features::system_resource::KaironPrivateConfig;
using features::system_resource::motionStrategyConfig;

const char* const movingSpeedKey = "base.max_moving_speed";
const char* const angularSpeedKey = "base.max_angular_speed";
// Marks the list entry for a typed number. The word itself is not sent to the robot:
// applySpeedParameters replaces it with the edit's text.
const char* const customized = QT_TRANSLATE_NOOP("NrvnRobotSpeedWidget", "customized");

boost::shared_ptr<IRobotManager> robotManager()
{
    return findService<IRobotManager>(*context::getApplicationContext());
}

// Loading and writing compare the item data, not the visible text, so both work in any interface
// language. The order gives "high" index 0 and "customized" index 3.
QComboBox* speedList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    // Shown translated; the robot's own word is the item's data.
    for (const char* word : {QT_TRANSLATE_NOOP("NrvnRobotSpeedWidget", "high"),
                             QT_TRANSLATE_NOOP("NrvnRobotSpeedWidget", "medium"),
                             QT_TRANSLATE_NOOP("NrvnRobotSpeedWidget", "low"), customized})
        list->addItem(QCoreApplication::translate("NrvnRobotSpeedWidget", word), QString(word));
    list->setMinimumWidth(160);
    list->setFixedHeight(26);
    return list;
}

// Said in a section's place when the robot lacks its feature, so the operator
// does not face an empty list or a heading over nothing.
QLabel* unsupportedNote(QWidget* parent, const char* name)
{
    auto* note = new QLabel(QCoreApplication::translate("NrvnRobotSpeedWidget", "not supported by this robot"), parent);
    note->setObjectName(name);
    note->hide();
    return note;
}

QLineEdit* speedEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setFixedHeight(26);
    return edit;
}

// A customized speed must be a positive decimal number before it goes to the robot.
bool isPositiveDecimal(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value > 0 && std::isfinite(value);
}

} // namespace

NrvnRobotSpeedWidget::NrvnRobotSpeedWidget(QWidget* parent, Qt::WindowFlags flags, WaitPass pass)
    : QWidget(parent, flags), pass_(std::move(pass))
{
    // Calling an empty std::function throws, and waitForFuture would swallow that and report every
    // answer as late, so an omitted pass gets a default here.
    if (!pass_) pass_ = [](const std::function<bool(int)>& waitFor, int ms) { return waitFor(ms); };
    setObjectName("RobotSpeedWidget");
    setStyleSheet("QWidget#RobotSpeedWidget { border: 1px solid rgb(69, 69, 69); margin: 1px; }");
    subscribeRobotConnected();
    buildUi();
    // The connections need the widgets from buildUi. The speed lists are already filled by now, so
    // adding their items triggered no slot.
    connect(strategySet_, &QPushButton::clicked, this, &NrvnRobotSpeedWidget::onBtnStrategySetClicked_);
    connect(strategyGet_, &QPushButton::clicked, this, &NrvnRobotSpeedWidget::onBtnStrategyGetClicked_);
    connect(speedSet_, &QPushButton::clicked, this, &NrvnRobotSpeedWidget::onBtnParamSetClicked_);
    connect(speedGet_, &QPushButton::clicked, this, &NrvnRobotSpeedWidget::onBtnParamGetClicked_);
    connect(movingList_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &NrvnRobotSpeedWidget::onCbxCurrentIndexChanged);
    connect(angularList_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &NrvnRobotSpeedWidget::onAngularSpeedCbxCurrentIndexChanged);
    loadAll();
}

NrvnRobotSpeedWidget::~NrvnRobotSpeedWidget()
{
    // The handler captures this, so it must not outlive the widget. The weak pointer covers a
    // manager that has already gone, which leaves nothing to disconnect.
    if (const auto manager = manager_.lock()) manager->robotConnectedEvent().disconnect(connected_.id);
}

// Without a manager the panel gets no connection events, but the buttons can still work, since
// they look the manager up at each click.
void NrvnRobotSpeedWidget::subscribeRobotConnected()
{
    const auto manager = robotManager();
    if (!manager) return;
    manager_ = manager;
    connected_ = manager->robotConnectedEvent().connect([this](const boost::shared_ptr<IRobot>&) {
        onRobotConnected();
    });
}

void NrvnRobotSpeedWidget::buildUi()
{
    auto* box = new QVBoxLayout(this);

    auto* strategyGrid = new QGridLayout;
    strategyGrid->addWidget(new QLabel(tr("Built-in Motion Strategy"), this), 0, 0, 1, 2);
    auto* current = new QLabel(tr("Current Motion Strategy"), this);
    current->setMinimumSize(100, 25);
    // The longest row name breaks onto two lines in a narrow dock rather than being cut.
    current->setWordWrap(true);
    strategyGrid->addWidget(current, 1, 0);
    strategies_ = new QComboBox(this);
    strategies_->setObjectName("cbxMotionStrategy");
    strategies_->setMinimumWidth(160);
    strategies_->setFixedHeight(26);
    strategyGrid->addWidget(strategies_, 1, 1);
    strategyUnsupported_ = unsupportedNote(this, "lblStrategyUnsupported");
    strategyGrid->addWidget(strategyUnsupported_, 2, 0, 1, 2);
    box->addLayout(strategyGrid);

    auto* strategyButtons = new QHBoxLayout;
    strategyButtons->addStretch();
    strategySet_ = new QPushButton(tr("Set"), this);
    strategySet_->setObjectName("btnStrategySet");
    strategyGet_ = new QPushButton(tr("Get"), this);
    strategyGet_->setObjectName("btnStrategyGet");
    strategyButtons->addWidget(strategySet_);
    strategyButtons->addWidget(strategyGet_);
    box->addLayout(strategyButtons);
    box->addSpacing(10);

    auto* speedGrid = new QGridLayout;
    speedGrid->addWidget(new QLabel(tr("Robot Speed"), this), 0, 0);
    movingLabel_ = new QLabel(tr("Max Moving Speed"), this);
    movingLabel_->setMinimumWidth(100);
    movingList_ = speedList(this);
    movingList_->setObjectName("cbxMovingSpeed");
    movingEdit_ = speedEdit(this);
    movingEdit_->setObjectName("lnedtMovingSpeed");
    // List and edit share one grid cell through a nested layout, so hiding the edit for a preset
    // closes the gap.
    auto* moving = new QVBoxLayout;
    moving->addWidget(movingList_);
    moving->addWidget(movingEdit_);
    speedGrid->addWidget(movingLabel_, 1, 0);
    speedGrid->addLayout(moving, 1, 1);
    angularLabel_ = new QLabel(tr("Max Angular Speed"), this);
    angularLabel_->setMinimumSize(100, 25);
    angularList_ = speedList(this);
    angularList_->setObjectName("cbxAngularSpeed");
    angularEdit_ = speedEdit(this);
    angularEdit_->setObjectName("lnedtAngularSpeed");
    auto* angular = new QVBoxLayout;
    angular->addWidget(angularList_);
    angular->addWidget(angularEdit_);
    speedGrid->addWidget(angularLabel_, 2, 0);
    speedGrid->addLayout(angular, 2, 1);
    speedUnsupported_ = unsupportedNote(this, "lblSpeedUnsupported");
    speedGrid->addWidget(speedUnsupported_, 3, 0, 1, 2);
    box->addLayout(speedGrid);

    auto* speedButtons = new QHBoxLayout;
    speedButtons->addStretch();
    speedSet_ = new QPushButton(tr("Set"), this);
    speedSet_->setObjectName("btnSpeedSet");
    speedGet_ = new QPushButton(tr("Get"), this);
    speedGet_->setObjectName("btnSpeedGet");
    speedButtons->addWidget(speedSet_);
    speedButtons->addWidget(speedGet_);
    box->addLayout(speedButtons);

    status_ = new QLabel(this);
    status_->setObjectName("lblStatus");
    box->addWidget(status_);
    box->addStretch();
}

void NrvnRobotSpeedWidget::paintEvent(QPaintEvent*)
{
    // A QWidget subclass does not paint its style-sheet border by itself; drawing PE_Widget makes
    // the one set in the constructor appear.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// True means ready, not successful: a future holding an exception is ready too, and get then
// rethrows it, so callers keep get inside their try block. A limit of 3000 gives 30 passes of 100
// ms; 250 would give 2, the remainder being dropped.
template <typename T>
bool NrvnRobotSpeedWidget::waitForFuture(const boost::shared_future<T>& future, int limit)
{
    try {
        // Borrows the caller's future by reference, so a WaitPass may call it only before
        // returning.
        const auto waitFor = [&future](int ms) {
            return future.wait_for(boost::chrono::milliseconds(ms)) == boost::future_status::ready;
        };
        for (int pass = 0; pass < limit / 100; ++pass) {
            if (pass_(waitFor, 100)) return true;
        }
    } catch (...) {
    }
    return false;
}

// The strategy list comes first: loadCurrentStrategy looks the id up among its entries and is
// skipped when the list could not be read. Speeds load either way. With the default pass the waits
// total about 10 s at worst: 3 for the list, 1 for the current strategy and 3 for each speed.
void NrvnRobotSpeedWidget::loadAll()
{
    const auto controller = currentController();
    if (!controller) return;
    if (loadSupportedStrategies(controller)) loadCurrentStrategy(controller);
    loadSpeedParameters(controller);
}

void NrvnRobotSpeedWidget::onRobotConnected()
{
    // Failed reads of the previous robot may have cleared these flags; raising them lets the new
    // one be asked afresh.
    movingSupported_ = true;
    angularSupported_ = true;
    loadAll();
}

// Besides returning the controller, this refreshes firmware_, which loadSupportedStrategies tests,
// so call it before loading strategies. The result is null without a manager or a selected robot.
std::shared_ptr<IRobotController> NrvnRobotSpeedWidget::currentController()
{
    const auto manager = robotManager();
    const auto robot = manager ? manager->getSelectedRobot() : nullptr;
    if (!robot) return nullptr;
    if (const IRobotData* data = robot->getRobotData()) firmware_ = data->getDeviceInfo();
    return robot->getController();
}

void NrvnRobotSpeedWidget::enableStrategyControls(bool enable)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{strategies_, strategySet_, strategyGet_})
        widget->setEnabled(enable);
}

// Returns true only when the robot delivered its list. Failures fall into two groups: old firmware
// or an ExceptionBase counts as a lacking feature and shows the note, while a timeout or another
// exception disables the controls with the note hidden, since silence does not prove the feature
// is lacking.
bool NrvnRobotSpeedWidget::loadSupportedStrategies(const std::shared_ptr<IRobotController>& controller)
{
    if (!controller) return false;
    // Firmware before 3 has no strategies; a refusal says the robot has none.
    bool unsupported = firmware_.kdkMajorVersion < 3;
    if (!unsupported) {
        try {
            // Cleared before the request so that a reload does not append the names twice.
            strategies_->clear();
            const auto names = controller->enumSupportedMotionStrategies();
            if (waitForFuture(names, strategyListWait)) {
                for (const std::string& name : names.get()) strategies_->addItem(QString::fromStdString(name));
                enableStrategyControls(true);
                strategyUnsupported_->hide();
                return true;
            }
            log_.warn("enum supported motion strategies timeout");
        } catch (const system::detail::ExceptionBase&) {
            log_.warn("motion strategy feature is not supported");
            unsupported = true;
        } catch (...) {
            log_.warn("unknown exception occurs");
        }
    }
    enableStrategyControls(false);
    strategyUnsupported_->setVisible(unsupported);
    return false;
}

void NrvnRobotSpeedWidget::loadCurrentStrategy(const std::shared_ptr<IRobotController>& controller)
{
    if (!controller) return;
    try {
        const auto config = controller->getPrivateConfig(motionStrategyConfig);
        if (!waitForFuture(config, currentStrategyWait)) return;
        std::string id = config.get().id;
        if (id.empty()) id = "default";
        const int index = strategies_->findText(QString::fromStdString(id));
        // An id missing from the list leaves the selection as it is, since setCurrentIndex(-1)
        // would blank it.
        if (index >= 0) strategies_->setCurrentIndex(index);
        showStatus(tr("Get motion strategy successfully: ") + QString::fromStdString(id), false);
    } catch (const system::detail::ExceptionBase& e) {
        const FailureText reason = failureText(e);
        log_.warn("asyncGetPrivateConfig failed:%s", reason.details.toStdString().c_str());
        showFailure(tr("Error:") + tr("Failed to get motion strategy: %1").arg(reason.sentence), reason.details);
    } catch (const std::exception& e) {
        showFailure(tr("Operation failed") + "\n" + tr("The motion strategy could not be read from the robot."),
                    QString::fromUtf8(e.what()));
    } catch (...) {
        showStatus(tr("Operation failed") + "\n" + tr("The motion strategy could not be read from the robot."), true);
    }
}

void NrvnRobotSpeedWidget::onBtnStrategySetClicked_()
{
    const auto controller = currentController();
    if (!controller) {
        showStatus(tr("robot controller not found"), true);
        return;
    }
    KaironPrivateConfig config;
    config.type = motionStrategyConfig;
    // The list holds the robot's own names untranslated, so the visible text is the id to send.
    const QString id = strategies_->currentText();
    config.id = id.toStdString();
    try {
        // Success is shown only once the robot took the strategy.
        const auto accepted = controller->setPrivateConfig(config);
        // Three outcomes are kept apart: no answer in time, acceptance and refusal. The wait comes
        // first because get alone would block without a limit.
        if (!waitForFuture(accepted, requestWait))
            showStatus(tr("The robot did not answer in time: motion strategy %1 may still take effect.").arg(id), true);
        else if (accepted.get())
            showStatus(tr("Set motion strategy successfully"), false);
        else
            showStatus(tr("Failed to set motion strategy %1: the robot refused it.").arg(id), true);
    } catch (const std::exception& e) {
        const FailureText reason = failureText(e);
        log_.warn("setPrivateConfig %s failed:%s", config.id.c_str(), reason.details.toStdString().c_str());
        showFailure(tr("Failed to set motion strategy %1: %2").arg(id, reason.sentence), reason.details);
    }
}

void NrvnRobotSpeedWidget::onBtnStrategyGetClicked_()
{
    if (const auto controller = currentController()) loadCurrentStrategy(controller);
}

// Each section is read in its own try, so one failing speed does not keep the other from showing.
void NrvnRobotSpeedWidget::loadSpeedParameters(const std::shared_ptr<IRobotController>& controller)
{
    if (!controller) return;
    for (const Section& section : sections()) {
        // Once a read has failed, the section is skipped on later loads, even from the Get button,
        // until onRobotConnected raises its flag again.
        if (!*section.supported) continue;
        try {
            const auto value = controller->getSystemParameter(section.key);
            // Thrown only to reach the handler below, which treats a timeout like any other failed
            // read.
            if (!waitForFuture(value, requestWait)) throw RobotAnswerTimeout();
            const QString text = QString::fromStdString(value.get());
            // Three words select presets; any other answer is taken as a custom value. "medium"
            // selects index 1 and hides the edit, while "0.8" selects "customized" at index 3 and
            // shows the edit holding 0.8.
            if (text == "high" || text == "low" || text == "medium") {
                section.list->setCurrentIndex(section.list->findData(text));
                section.edit->hide();
            } else {
                section.list->setCurrentIndex(section.list->findData(customized));
                section.edit->show();
                section.edit->setText(text);
            }
            section.list->show();
            section.label->show();
        } catch (...) {
            *section.supported = false;
            section.label->hide();
            section.list->hide();
            section.edit->hide();
        }
    }
    const bool any = movingSupported_ || angularSupported_;
    speedSet_->setVisible(any);
    speedGet_->setVisible(any);
    speedUnsupported_->setVisible(!any);
}

void NrvnRobotSpeedWidget::onBtnParamGetClicked_()
{
    if (const auto controller = currentController()) {
        loadSpeedParameters(controller);
        showStatus(tr("Done"), false);
    } else {
        showStatus(tr("Robot disconnected"), false);
    }
}

// Works in two phases: collect and check every supported section, then send. A malformed angular
// value therefore keeps the moving speed from being sent as well.
void NrvnRobotSpeedWidget::applySpeedParameters()
{
    const auto manager = robotManager();
    const auto robot = manager ? manager->getSelectedRobot() : nullptr;
    const auto controller = robot ? robot->getController() : nullptr;
    if (!controller) {
        showStatus(tr("Robot disconnected"), false);
        return;
    }
    struct Write {
        const char* key;
        // The section's own label: which speed.
        QString name;
        QString value;
        QString shown;
    };
    std::vector<Write> writes;
    for (const Section& section : sections()) {
        if (!*section.supported) continue;
        QString value = section.list->currentData().toString();
        // A preset is named as the list shows it, in the operator's language.
        QString shown = section.list->currentText();
        if (value == customized) {
            if (!isPositiveDecimal(section.edit->text())) {
                showStatus(tr("Invalid value for %1: %2").arg(section.label->text(), section.edit->text()), true);
                return;
            }
            // Sent as typed apart from outer spaces: " 1.50 " goes out as "1.50", not as 1.5.
            value = section.edit->text().trimmed();
            shown = value;
        }
        writes.push_back({section.key, section.label->text(), value, shown});
    }
    // Moving speed goes first and the first failure ends the sending, so a refused angular speed
    // leaves an already accepted moving speed in place.
    for (const Write& write : writes) {
        try {
            const auto accepted = controller->setSystemParameter(write.key, write.value.toStdString());
            if (!waitForFuture(accepted, requestWait)) {
                showStatus(
                    tr("The robot did not answer in time: %1 may still be set to %2.").arg(write.name, write.shown),
                    true);
                return;
            }
            if (!accepted.get()) {
                showStatus(tr("Failed to set %1 to %2: the robot refused it.").arg(write.name, write.shown), true);
                return;
            }
        } catch (const std::exception& e) {
            const FailureText reason = failureText(e);
            log_.warn("setSystemParameter %s failed:%s", write.key, reason.details.toStdString().c_str());
            showFailure(tr("Failed to set %1 to %2: %3").arg(write.name, write.shown, reason.sentence), reason.details);
            return;
        }
    }
    showStatus(tr("Done"), false);
}

void NrvnRobotSpeedWidget::onBtnParamSetClicked_()
{
    applySpeedParameters();
}

// The array is built afresh at each call, but supported points at the member flag, so clearing it
// through a copy lasts. The index slots below rely on the order: 0 is the moving speed, 1 the
// angular.
std::array<NrvnRobotSpeedWidget::Section, 2> NrvnRobotSpeedWidget::sections()
{
    return {Section{movingSpeedKey, &movingSupported_, movingLabel_, movingList_, movingEdit_},
            Section{angularSpeedKey, &angularSupported_, angularLabel_, angularList_, angularEdit_}};
}

void NrvnRobotSpeedWidget::showCustomEdit(const Section& section)
{
    // A preset only hides the edit and keeps its text, so going back to "customized" brings the
    // earlier number up again.
    section.edit->setVisible(section.list->currentData().toString() == customized);
}

void NrvnRobotSpeedWidget::onCbxCurrentIndexChanged(int)
{
    showCustomEdit(sections()[0]);
}

void NrvnRobotSpeedWidget::onAngularSpeedCbxCurrentIndexChanged(int)
{
    showCustomEdit(sections()[1]);
}

void NrvnRobotSpeedWidget::showStatus(const QString& text, bool isError)
{
    if (isError) {
        showFailure(text, {});
        return;
    }
    status_->setStyleSheet("QLabel { color: white; }");
    status_->setText(text);
    // Removes the details an earlier failure may have left behind.
    status_->setToolTip({});
}

void NrvnRobotSpeedWidget::showFailure(const QString& text, const QString& details)
{
    status_->setStyleSheet("QLabel { color: red; }");
    showFailureLabel(*status_, text, details);
}

} // namespace vemo::kairon::pilot_deck
