// The undo history of a workspace, handed out by the workspace to its editing
// code. GUI thread.
#pragma once

#include "services/i_history_action.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class IHistoryManager {
public:
    virtual ~IHistoryManager() = default;

    // Records an edit already applied and forgets what was undone; null is ignored.
    virtual void push(const boost::shared_ptr<IHistoryAction>& action) = 0;
    // The newest recorded edit; nothing when there is none.
    virtual void undo() = 0;
    // The most recently undone edit; nothing when there is none.
    virtual void redo() = 0;
};

} // namespace vemo::kairon::pilot_deck
