// The last five undoable edits of a workspace: push after an edit, undo and
// redo in order. Created by the workspace when a robot connects and owned by
// it. GUI thread, no lock.
//
// An action leaves its list before it is called, so an action that throws is
// in neither list afterwards and the exception reaches the caller.
#pragma once

#include "services/i_history_manager.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <list>

namespace vemo::kairon::pilot_deck {

class HistoryMgr : public IHistoryManager, public boost::enable_shared_from_this<HistoryMgr> {
public:
    static boost::shared_ptr<HistoryMgr> create();
    HistoryMgr();

    // The sixth push drops the oldest edit.
    void push(const boost::shared_ptr<IHistoryAction>& action) override;
    void undo() override;
    void redo() override;

private:
    const int limit_;
    std::list<boost::shared_ptr<IHistoryAction>> undoList_;  // oldest first
    std::list<boost::shared_ptr<IHistoryAction>> redoList_;  // most recently undone first
};

} // namespace vemo::kairon::pilot_deck
