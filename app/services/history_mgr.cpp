/*
 * Moves actions between two lists whose touching ends, the back of undoList_ and the front of
 * redoList_, mark the current position in the history.
 */
#include "services/history_mgr.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

boost::shared_ptr<HistoryMgr> HistoryMgr::create()
{
    return boost::make_shared<HistoryMgr>();
}

HistoryMgr::HistoryMgr() : limit_(5) {}

void HistoryMgr::push(const boost::shared_ptr<IHistoryAction>& action)
{
    if (!action) return;
    if (static_cast<int>(undoList_.size()) >= limit_) undoList_.pop_front();
    undoList_.push_back(action);
    redoList_.clear();
}

void HistoryMgr::undo()
{
    if (undoList_.empty()) return;
    const auto action = undoList_.back();
    undoList_.pop_back();
    action->undo();
    redoList_.push_front(action);
}

void HistoryMgr::redo()
{
    if (redoList_.empty()) return;
    const auto action = redoList_.front();
    redoList_.pop_front();
    action->redo();
    // No limit check is needed: the action came out of undoList_ and push empties redoList_, so
    // together they stay within limit_.
    undoList_.push_back(action);
}

} // namespace vemo::kairon::pilot_deck
