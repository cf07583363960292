/*
 * Defines the workspace interface's destructor, the only member it implements itself.
 */
#include "host_api/workspace/i_workspace.h"

namespace vemo::kairon::pilot_deck {

IWorkspace::~IWorkspace() = default;

} // namespace vemo::kairon::pilot_deck
