// One undoable edit of a workspace, written by the editing code itself and
// recorded in the undo history once it has been applied. GUI thread.
#pragma once

namespace vemo::kairon::pilot_deck {

class IHistoryAction {
public:
    virtual ~IHistoryAction() = default;

    virtual void redo() = 0;
    virtual void undo() = 0;
};

} // namespace vemo::kairon::pilot_deck
