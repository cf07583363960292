/*
 * Collects confirmed layer choices in a set, so a layer chosen twice counts once.
 */
#include "map_editor/reserved_map_layers.h"

#include "host_api/widgets/prompt_runner.h"
#include "map_editor/nrvn_reset_map_layers_dialog.h"

namespace vemo::kairon::pilot_deck {

void ReservedMapLayers::ask(QWidget* parent)
{
    NrvnResetMapLayersDialog dialog(parent);
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted) return;
    for (const RobotMapItem code : dialog.checkedLayers()) layers_.insert(code);
}

void ReservedMapLayers::resetKeeping(RobotMapData& data)
{
    // The reset has to read the set before it is cleared; afterwards nothing stays reserved for
    // later resets.
    data.reset(layers_);
    layers_.clear();
}

} // namespace vemo::kairon::pilot_deck
