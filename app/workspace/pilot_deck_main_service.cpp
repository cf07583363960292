/*
 * Carries requests from host services and plug-ins to the main window's docks, tabs, progress
 * panel and message box. Progress and message-box calls emit a signal of this object, and Qt's
 * automatic connection runs the slot on the receiver's thread, so widgets are not touched from a
 * worker. One guarded pointer tracks the progress panel, and closing, confirming and cancelling
 * all end in dropProgressWidget. A message box passes from popUpMessageBox to onMessageBoxPopUp in
 * shared fields that busy_ reserves until the answer is set.
 */
#include "workspace/pilot_deck_main_service.h"

#include "host_api/commands/i_command_manager.h"
#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"
#include "widgets/dock_fit.h"
#include "widgets/dock_widget.h"
#include "widgets/progress_widget.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/widgets/window_placement.h"
#include "workspace/i_main_window_shell.h"
#include "workspace/ui_language.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTabWidget>

#include <boost/exception_ptr.hpp>
#include <boost/make_shared.hpp>

#include <exception>

namespace vemo::kairon::pilot_deck {
namespace {

Qt::DockWidgetArea dockArea(int area)
{
    switch (area) {
    case 0: return Qt::LeftDockWidgetArea;
    case 2: return Qt::BottomDockWidgetArea;
    default: return Qt::RightDockWidgetArea;
    }
}

// Relies on QDockWidget being the parent of the widget it shows. A null widget, one without a
// parent or one inside something else gives null, which the callers treat as nothing to do.
DockWidget* dockOf(QWidget* widget)
{
    return widget != nullptr ? qobject_cast<DockWidget*>(widget->parentWidget()) : nullptr;
}

// The translated fallback applies just to a shown button without text; a hidden one keeps its
// empty text. The result is QString because the translation is, and the caller converts it back
// for the request.
QString buttonText(bool shown, const std::string& text, const char* fallback)
{
    if (shown && text.empty()) return QCoreApplication::translate("QObject", fallback);
    return QString::fromStdString(text);
}

// Registered by no host command; a plug-in may bring it.
constexpr const char* apConnectCommandId = "com.norvane.kairon.pilot_deck.command_apconnect";

} // namespace

boost::shared_ptr<PilotDeckMainService> PilotDeckMainService::create(IMainWindowShell& shell,
                                                                     boost::shared_ptr<context::IContext> context,
                                                                     ConnectCommandFactory connectCommand)
{
    // The application context is filled in here because the constructor dereferences the context
    // without a check.
    return boost::make_shared<PilotDeckMainService>(shell, context ? context : context::getApplicationContext(),
                                                    std::move(connectCommand));
}

PilotDeckMainService::PilotDeckMainService(IMainWindowShell& shell,
                                           const boost::shared_ptr<context::IContext>& context,
                                           ConnectCommandFactory connectCommand)
    : shell_(shell),
      connectCommand_(std::move(connectCommand)),
      context_(context),
      configDirectory_((QCoreApplication::applicationDirPath() + "/conf").toStdWString())
{
    // A missing configuration service is handled like an absent setting: uiLanguage gets none and
    // picks the system locale.
    const auto config = boost::dynamic_pointer_cast<IConfigManager>(context->findServiceByType(typeid(IConfigManager)));
    language_ = uiLanguage(config ? config->getValue("language") : boost::none, logger());
    addProvide(typeid(IPilotDeckMain));
    connect(this, &PilotDeckMainService::messageBoxPopUp, this, &PilotDeckMainService::onMessageBoxPopUp);
    connect(this, &PilotDeckMainService::progressWidgetClose, this, &PilotDeckMainService::onProgressWidgetClose_);
}

PilotDeckMainService::~PilotDeckMainService()
{
    // The panel's Qt parent is a window that may outlive this service, so it is deleted here. If
    // that parent went first, the QPointer is already null and the delete does nothing.
    delete progress_.data();
}

// Every early return comes before the first change, so without a live context, a factory or a
// command manager the old command stays registered.
void PilotDeckMainService::replaceApConnectCommand()
{
    const boost::shared_ptr<context::IContext> context = context_.lock();
    if (!context || !connectCommand_) return;
    const auto commands =
        boost::dynamic_pointer_cast<ICommandManager>(context->findServiceByType(typeid(ICommandManager)));
    if (!commands) return;
    // The old command may be absent; the new one is added all the same. It leaves the context only
    // if it is also a service.
    if (const boost::shared_ptr<ICommand> old = commands->command(apConnectCommandId)) {
        commands->removeCommand(old);
        if (const auto service = boost::dynamic_pointer_cast<context::IService>(old)) context->removeService(service);
    }
    // The new command is added and started before the reload, so the command manager finds it in
    // the context when it loads its commands.
    context->addService(connectCommand_(shell_, context));
    context->startAllServices();
    commands->reloadCommands();
}

void PilotDeckMainService::addDockWidget(QWidget* widget, const std::string& title, int area, int minimumWidth,
                                         int minimumHeight)
{
    QMainWindow* window = shell_.mainWindow();
    // The main window owns the dock as its Qt parent. No pointer is kept here: later calls find
    // the dock again through the widget's parent.
    auto* dock = new DockWidget(QString::fromStdString(title), window);
    dockFitted(*window, dockArea(area), *dock, *widget, minimumWidth, minimumHeight);
    connect(dock, &DockWidget::signalDockWidgetClosed, this, &PilotDeckMainService::onDockWidgetClosed);
}

void PilotDeckMainService::toggleDockWidget(QWidget* widget)
{
    // Triggering the dock's own action shows or hides it and keeps the action's check mark in
    // step.
    if (DockWidget* dock = dockOf(widget)) dock->toggleViewAction()->trigger();
}

void PilotDeckMainService::closeDockWidget(QWidget* widget)
{
    DockWidget* dock = dockOf(widget);
    if (dock == nullptr) return;
    // close() comes before the delete so that the closed signal still finds a living dock and
    // content widget; the delete then takes the widget along as the dock's child.
    dock->close();
    delete dock;
}

void PilotDeckMainService::addWorkspaceTab(QWidget* widget, const std::string& title)
{
    shell_.addWorkspaceTab(widget, QString::fromStdString(title));
}

void PilotDeckMainService::setCurrentWorkspaceTab(QWidget* widget)
{
    shell_.workspaceTabWidget()->setCurrentWidget(widget);
}

void PilotDeckMainService::showProgressWidget(const std::string& title, ProgressWidgetOptions options)
{
    if (progress_) {
        // The interface has no way to say no; callers rely on the first panel.
        logger().warn("progress panel \"%s\" refused: \"%s\" is still open", title.c_str(),
                      progressTitle_.toUtf8().constData());
        return;
    }
    // Over the window the caller is in, also when its own is hidden or gone.
    QWidget* const asked = options.parent != nullptr ? options.parent : shell_.mainWindow();
    QWidget* const shown = shownOwner(asked);
    QWidget* parent = shown != nullptr ? shown : asked;
    progressTitle_ = QString::fromStdString(title);
    progress_ = new ProgressWidget(progressTitle_, parent, options.frameless, true, options.backgroundOpacity);
    // The feed reaches the panel through these connections, which Qt removes when the panel is
    // deleted. Text or a value sent while no panel is open is not kept for the next one.
    connect(this, &PilotDeckMainService::progressWidgetStatusChanged, progress_, &ProgressWidget::onStatusChanged_);
    connect(this, &PilotDeckMainService::progressWidgetProgressChanged, progress_,
            &ProgressWidget::onProgressChanged_);
    connect(this, &PilotDeckMainService::progressWidgetError, progress_, &ProgressWidget::onProgressWidgetError_);
    connect(this, &PilotDeckMainService::progressWidgetSuccess, progress_,
            &ProgressWidget::onProgressWidgetSuccess_);
    connect(this, &PilotDeckMainService::progressWidgetWarning, progress_,
            &ProgressWidget::onProgressWidgetWarning_);
    connect(progress_, &ProgressWidget::confirmed, this, &PilotDeckMainService::onProgressWidgetConfirmed_);
    connect(progress_, &ProgressWidget::canceled, this, &PilotDeckMainService::onProgressWidgetCanceled_);
    progress_->setMinimumSize(options.minimumWidth, options.minimumHeight);
    // Modality must be set before show(); Qt ignores a change on a visible window.
    progress_->setModal(options.modal);
    onCancel_ = std::move(options.onCancel);
    // Centred over the parent, also when the parent is no window of its own,
    // before it shows: a window manager places a window moved later as it likes.
    progress_->adjustSize();
    // mapToGlobal gives screen coordinates even for a nested parent. A parent at (100, 100) sized
    // 800 x 600 has its centre at (499, 399); a 300 x 200 panel has its own at (149, 99), so it
    // moves to (350, 300).
    const QRect over(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    progress_->move(over.center() - progress_->rect().center());
    progress_->show();
}

void PilotDeckMainService::setProgressError(const std::string& text)
{
    emit progressWidgetError(QString::fromStdString(text));
}

void PilotDeckMainService::setProgressSuccess(const std::string& text)
{
    emit progressWidgetSuccess(QString::fromStdString(text));
}

void PilotDeckMainService::setProgressWarning(const std::string& text)
{
    emit progressWidgetWarning(QString::fromStdString(text));
}

void PilotDeckMainService::setProgressStatus(const std::string& text)
{
    emit progressWidgetStatusChanged(QString::fromStdString(text));
}

void PilotDeckMainService::setProgressValue(int value)
{
    emit progressWidgetProgressChanged(value);
}

// Goes through a signal rather than calling dropProgressWidget, so that a worker's call does not
// delete the widget on the worker's thread.
void PilotDeckMainService::closeProgressWidget()
{
    emit progressWidgetClose();
}

boost::shared_future<int> PilotDeckMainService::popUpMessageBox(const MessageBoxRequest& request)
{
    // A request made while another box is pending gets an empty future; the caller has to test
    // valid() before waiting on it.
    if (busy_.test_and_set()) return {};
    box_ = request;
    box_.yesText = buttonText(request.showYes, request.yesText, "Yes").toStdString();
    box_.noText = buttonText(request.showNo, request.noText, "No").toStdString();
    // A promise can be fulfilled once, so each box needs a new one.
    answer_ = boost::promise<int>();
    // The future is taken before the signal: on the GUI thread the slot runs inside the emit, and
    // the box is already answered and busy_ released when it returns. From a worker the emit just
    // queues the slot.
    boost::shared_future<int> future = answer_.get_future().share();
    emit messageBoxPopUp();
    return future;
}

QMainWindow* PilotDeckMainService::mainWindow()
{
    return shell_.mainWindow();
}

ProgressWidget* PilotDeckMainService::progressWidget() const
{
    return progress_.data();
}

void PilotDeckMainService::emitUpdateBegin()
{
    emit signalPDMainUpdateBegin();
    fireGuarded(updateBegin_, "update-begin");
}

void PilotDeckMainService::emitUpdate()
{
    emit signalPDMainUpdate();
    fireGuarded(update_, "update");
}

void PilotDeckMainService::emitUpdateEnd()
{
    emit signalPDMainUpdateEnd();
    fireGuarded(updateEnd_, "update-end");
}

// The try block surrounds the whole fire call, so one throwing callback cannot carry its exception
// into Qt's event loop; name tells the log which list it was.
template <class Event, class... Args>
void PilotDeckMainService::fireGuarded(Event& event, const char* name, Args... args)
{
    try {
        event.fire(args...);
    } catch (const std::exception& failure) {
        logger().error("a callback of the %s list threw: %s", name, failure.what());
    } catch (...) {
        logger().error("a callback of the %s list threw an unknown exception", name);
    }
}

void PilotDeckMainService::onDockWidgetClosed()
{
    // sender() is set only while a signal's slot runs, so a plain call of this slot does nothing.
    if (auto* dock = qobject_cast<DockWidget*>(sender())) fireGuarded(dockClosed_, "dock-closed", dock->widget());
}

void PilotDeckMainService::onProgressWidgetClose_()
{
    dropProgressWidget();
}

void PilotDeckMainService::onProgressWidgetConfirmed_()
{
    dropProgressWidget();
}

// The cancel action runs while the panel is still open, and its exception is logged so that the
// panel is dropped regardless. If the action already closed the panel, the drop finds a null
// pointer and returns.
void PilotDeckMainService::onProgressWidgetCanceled_()
{
    try {
        if (onCancel_) onCancel_();
    } catch (const std::exception& failure) {
        logger().error("the progress panel's cancel action threw: %s", failure.what());
    } catch (...) {
        logger().error("the progress panel's cancel action threw an unknown exception");
    }
    dropProgressWidget();
}

void PilotDeckMainService::onMessageBoxPopUp()
{
    MessageBoxPrompt prompt;
    prompt.icon = QMessageBox::Information;
    prompt.title = QString::fromStdString(box_.title);
    prompt.text = QString::fromStdString(box_.text);
    prompt.buttons = QMessageBox::NoButton;
    if (box_.showYes) {
        prompt.buttons |= QMessageBox::Yes;
        prompt.buttonTexts[QMessageBox::Yes] = QString::fromStdString(box_.yesText);
    }
    if (box_.showNo) {
        prompt.buttons |= QMessageBox::No;
        prompt.buttonTexts[QMessageBox::No] = QString::fromStdString(box_.noText);
    }
    // A failure of the prompt is handed to the future, where get() rethrows it, so the waiting
    // caller is not left without an answer.
    try {
        answer_.set_value(PromptRunner::current().askMessageBox(prompt));
    } catch (...) {
        answer_.set_exception(boost::current_exception());
    }
    // Released last: from here on another caller may overwrite box_ and answer_.
    busy_.clear();
}

void PilotDeckMainService::dropProgressWidget()
{
    if (!progress_) return;
    progress_->close();
    // Read again after close(): if closing destroyed the panel, the QPointer is null and the
    // delete has no effect.
    delete progress_.data();
    progress_ = nullptr;
}

} // namespace vemo::kairon::pilot_deck
