// The workspace's stack of workmodes, top first, with the host's rules: a push
// activates unless the top has the same id, every drop deactivates, and a
// workmode may change the stack from inside its own deactivation or event.
// Null pushes are ignored. GUI thread.
#pragma once

#include "host_api/workmodes/i_workmode.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <list>
#include <string>

namespace vemo::kairon::pilot_deck {

class WorkmodeStack {
public:
    using WorkmodePtr = boost::shared_ptr<IWorkmode>;

    void push(const WorkmodePtr& workmode);
    // Drops everything above the topmost workmode with that id, then it.
    void remove(const std::string& id);
    void pop();
    // Drops until that very object is the top; a stranger empties the stack.
    void popTo(const WorkmodePtr& workmode);
    void clear();
    // The topmost with that id; null when none.
    WorkmodePtr find(const std::string& id) const;
    // Null on an empty stack.
    WorkmodePtr top() const;
    // From the top down over a copy of the stack, each workmode held while it
    // is called and one that left the stack meanwhile skipped, until a call
    // returns true.
    bool offer(const std::function<bool(IWorkmode&)>& call);

private:
    // Deactivates the top, then removes that very workmode wherever it is now.
    void dropTop();
    bool holds(const WorkmodePtr& workmode) const;

    std::list<WorkmodePtr> stack_;  // front is the top
};

} // namespace vemo::kairon::pilot_deck
