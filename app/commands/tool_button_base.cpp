/*
 * Binds one command to a Qt button. The constructor reads the id, the flags and the appearance in
 * that order, then connects the signals according to the flags. From then on mouse events are
 * recorded and passed to Qt, whose signals lead to execute or to the press and release calls,
 * while refresh pulls state, icon and text back from the command.
 */
#include "commands/tool_button_base.h"

#include "commands/guarded_command_call.h"
#include "host_api/plugin_host/i_plugin.h"
#include "host_api/workspace/i_workspace.h"

#include <QMouseEvent>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr int checkableFlag = 1;
constexpr int autoRepeatFlag = 2;
// The WorkmodeMouseButton bits, which are Qt's three lowest button bits.
constexpr int mouseButtonBits = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;

} // namespace

ToolButtonBase::ToolButtonBase(QWidget* parent, boost::shared_ptr<ICommand> command,
                               boost::shared_ptr<context::IContext> context)
    : QToolButton(parent), command_(std::move(command)), context_(std::move(context))
{
    if (command_) {
        // The id comes first because the later guarded calls are reported under it; the question
        // mark serves until it is known.
        callGuarded("?", "getId", [&] { commandId_ = command_->getId(); });
        callGuarded(commandId_, "getButtonFlags", [&] {
            const int flags = command_->getButtonFlags();
            setCheckable((flags & checkableFlag) != 0);
            // Checkable wins over auto-repeat: flags 3 give a checkable button that does not
            // repeat, flags 2 a repeating one.
            if (!isCheckable() && (flags & autoRepeatFlag) != 0) {
                setAutoRepeat(true);
                setAutoRepeatDelay(command_->getAutoRepeatDelay());
                setAutoRepeatInterval(command_->getAutoRepeatInterval());
            }
        });
        refreshAppearance();
    }
    connect(this, &QToolButton::clicked, this, &ToolButtonBase::click);
    if (autoRepeat()) {
        connect(this, &QToolButton::pressed, this, &ToolButtonBase::onPressed);
        connect(this, &QToolButton::released, this, &ToolButtonBase::onReleased);
    }
}

void ToolButtonBase::refresh()
{
    // The state has its own guard, so a throw in applyState does not keep the icon and text from
    // being refreshed.
    callGuarded(commandId_, "refresh", [&] { applyState(); });
    if (command_) refreshAppearance();
}

void ToolButtonBase::click()
{
    // Qt emits clicked for auto-repeat buttons too, so without this test they would run execute on
    // top of their press and release calls.
    if (autoRepeat() || !command_) return;
    boost::shared_ptr<IHistoryManager> history;
    // Without a context or workspace the history stays empty and the command still runs, so
    // commands must cope with an empty one.
    if (context_) {
        if (const auto workspace = boost::dynamic_pointer_cast<IWorkspace>(context_->findServiceByType(typeid(IWorkspace))))
            history = workspace->historyManager();
    }
    callGuarded(commandId_, "execute", [&] { command_->execute(history); });
}

void ToolButtonBase::onPressed()
{
    callGuarded(commandId_, "onPressed", [&] { command_->onPressed(event_); });
}

void ToolButtonBase::onReleased()
{
    callGuarded(commandId_, "onReleased", [&] { command_->onReleased(event_); });
}

void ToolButtonBase::mousePressEvent(QMouseEvent* event)
{
    // Recorded before the base handler, which emits pressed from inside the call; onPressed would
    // otherwise pass on the previous event.
    recordEvent(*event);
    QToolButton::mousePressEvent(event);
}

void ToolButtonBase::mouseReleaseEvent(QMouseEvent* event)
{
    recordEvent(*event);
    QToolButton::mouseReleaseEvent(event);
}

void ToolButtonBase::recordEvent(const QMouseEvent& event)
{
    const int button = static_cast<int>(event.button());
    // A button outside the three known bits is recorded as 0: right is 2 and stays 2, while the
    // back button, 8, shares no bit with the mask 7.
    event_.button = (button & mouseButtonBits) == button ? button : 0;
    event_.buttons = static_cast<int>(event.buttons()) & mouseButtonBits;
}

QString ToolButtonBase::resolvedIconPath(const std::string& path) const
{
    const auto plugin = command_->getPlugin();
    // Paths starting with ":/" are Qt resources and stay as they are, as do all paths of a command
    // without a plug-in.
    if (!plugin || path.rfind(":/", 0) == 0) return QString::fromStdString(path);
    return QString::fromStdString(plugin->getPluginDirectory().string() + "/" + path);
}

void ToolButtonBase::refreshAppearance()
{
    callGuarded(commandId_, "getIcon", [&] {
        std::string icon = command_->getIcon("");
        // Compares the path as the command gave it, before resolving. The empty optional makes the
        // first call apply even an empty path.
        if (icon_ && *icon_ == icon) return;
        iconPath_ = resolvedIconPath(icon);
        setIcon(QIcon(iconPath_));
        icon_ = std::move(icon);
    });
    callGuarded(commandId_, "getText", [&] {
        std::string text = command_->getText("");
        if (text_ && *text_ == text) return;
        setText(QString::fromStdString(text));
        setToolTip(QString::fromStdString(command_->getText("tooltip")));
        // Stored last, so if fetching the tool tip throws, the next refresh tries again. The tool
        // tip is reread only when the text changes.
        text_ = std::move(text);
    });
}

} // namespace vemo::kairon::pilot_deck
