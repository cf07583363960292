/*
 * Styles a menu tab button and turns its command's state into an enabled and a checked look.
 */
#include "commands/menu_button.h"

namespace vemo::kairon::pilot_deck {

QString MenuButton::styleSheetText()
{
    return "QToolButton{ padding-top: 4px; padding-bottom: 4px; padding-left: 8px; padding-right: 8px; }"
           "QToolButton { background-color: rgb(64, 64, 64); }"
           "QToolButton:hover{ background-color: rgb(96, 96, 96); }"
           "QToolButton:checked{ background-color: rgb(119, 119, 119); }"
           "QToolButton:disabled{ color: grey; }";
}

MenuButton::MenuButton(QWidget* parent, boost::shared_ptr<ICommand> command,
                       boost::shared_ptr<context::IContext> context)
    : ToolButtonBase(parent, std::move(command), std::move(context))
{
    // A button without a command keeps the default look; applyState then leaves it disabled.
    if (!this->command()) return;
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    setStyleSheet(styleSheetText());
}

void MenuButton::applyState()
{
    // A disabled command is not asked isChecked, so its button shows unchecked even if the
    // command's own flag is set.
    const bool enabled = command() && command()->isInMenu() && command()->isEnabled();
    setEnabled(enabled);
    setChecked(enabled && command()->isChecked());
}

} // namespace vemo::kairon::pilot_deck
