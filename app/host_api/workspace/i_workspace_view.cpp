/*
 * Gives the view interface its one non-pure member, a defaulted virtual destructor.
 */
#include "host_api/workspace/i_workspace_view.h"

namespace vemo::kairon::pilot_deck {

IWorkspaceView::~IWorkspaceView() = default;

} // namespace vemo::kairon::pilot_deck
