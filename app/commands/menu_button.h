// A command's button on its top-menu tab: text beside a 32 x 32 icon. Enabled
// exactly while its command is in the menu and enabled, checked only while
// enabled. GUI thread.
#pragma once

#include "commands/tool_button_base.h"

namespace vemo::kairon::pilot_deck {

class MenuButton : public ToolButtonBase {
    Q_OBJECT

public:
    // Its style sheet, which other windows give their buttons of the same look.
    static QString styleSheetText();

    MenuButton(QWidget* parent, boost::shared_ptr<ICommand> command, boost::shared_ptr<context::IContext> context);

protected:
    void applyState() override;
};

} // namespace vemo::kairon::pilot_deck
