// A command's tool button: icon, text and tool tip from the command, checkable
// or auto-repeating after its flags. A click runs the command with the
// workspace's history; an auto-repeat button instead hands every press and
// release to the command with what it last saw of the mouse. The frame refresh
// re-reads the command's state and touches icon and text only when they
// changed. Every call into the command is guarded (a throwing plug-in command is
// logged with its id). GUI thread.
#pragma once

#include "host_api/commands/command_button_event.h"
#include "host_api/commands/i_command.h"
#include "context/i_context.h"

#include <QToolButton>

#include <boost/shared_ptr.hpp>

#include <optional>
#include <string>

namespace vemo::kairon::pilot_deck {

class ToolButtonBase : public QToolButton {
    Q_OBJECT

public:
    // context: where the workspace is looked up.
    ToolButtonBase(QWidget* parent, boost::shared_ptr<ICommand> command, boost::shared_ptr<context::IContext> context);

    const boost::shared_ptr<ICommand>& command() const { return command_; }
    const std::string& commandId() const { return commandId_; }
    // The record of the last mouse press or release; zeros before the first.
    const CommandButtonEvent& lastEvent() const { return event_; }
    // The icon file last applied, after plug-in paths were resolved.
    const QString& iconPath() const { return iconPath_; }
    // The frame refresh: the kind's own state rule, then icon and text.
    void refresh();

public slots:
    // Runs execute, except on an auto-repeat button.
    void click();
    void onPressed();
    void onReleased();

protected:
    // Enabled, visible and checked from the command; may throw.
    virtual void applyState() = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void recordEvent(const QMouseEvent& event);
    // Plug-in icons lie relative to the plug-in's folder.
    QString resolvedIconPath(const std::string& path) const;
    void refreshAppearance();

    const boost::shared_ptr<ICommand> command_;
    const boost::shared_ptr<context::IContext> context_;
    std::string commandId_;
    CommandButtonEvent event_;
    // As last applied, to touch the button only on a change.
    std::optional<std::string> icon_;
    std::optional<std::string> text_;
    QString iconPath_;
};

} // namespace vemo::kairon::pilot_deck
