/*
 * Styles a map toolbar button and turns its command's state into visibility and a checked look.
 */
#include "commands/map_button.h"

namespace vemo::kairon::pilot_deck {

QString MapButton::styleSheetText()
{
    return "QToolButton { background-color: rgb(62, 62, 64); border-width: 2px; border-color: rgb(0, 0, 0); "
           "width: 40px; height: 40px; }"
           "QToolButton:hover { background-color: rgb(62, 62, 64); }"
           "QToolButton:checked { background-color: rgb(119, 119, 119); }";
}

MapButton::MapButton(QWidget* parent, boost::shared_ptr<ICommand> command, boost::shared_ptr<context::IContext> context)
    : ToolButtonBase(parent, std::move(command), std::move(context))
{
    // The parameter was moved from above, so this-> is needed to reach the accessor instead.
    if (!this->command()) return;
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(32, 32));
    setStyleSheet(styleSheetText());
}

void MapButton::applyState()
{
    // Worked out first, so isChecked is asked only of a command whose button is shown.
    const bool shown = command() && command()->isOnMap() && command()->isEnabled();
    setVisible(shown);
    setChecked(shown && command()->isChecked());
}

} // namespace vemo::kairon::pilot_deck
