// A command's button on the toolbar over the live map: icon only, 32 x 32.
// Shown exactly while its command is on the map and enabled (a disabled map
// command disappears rather than greying out), checked only while shown.
// GUI thread.
#pragma once

#include "commands/tool_button_base.h"

namespace vemo::kairon::pilot_deck {

class MapButton : public ToolButtonBase {
    Q_OBJECT

public:
    // Its style sheet, which other windows give their buttons of the same look.
    static QString styleSheetText();

    MapButton(QWidget* parent, boost::shared_ptr<ICommand> command, boost::shared_ptr<context::IContext> context);

protected:
    void applyState() override;
};

} // namespace vemo::kairon::pilot_deck
