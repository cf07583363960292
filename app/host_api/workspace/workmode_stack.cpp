/*
 * Keeps workmodes in a list with the top at the front and drives their activation and
 * deactivation. All removals end in dropTop. Workmode callbacks may alter the list midway, so
 * dropTop and offer look a workmode up again instead of relying on its position.
 */
#include "host_api/workspace/workmode_stack.h"

#include <algorithm>
#include <vector>

namespace vemo::kairon::pilot_deck {

void WorkmodeStack::push(const WorkmodePtr& workmode)
{
    // A factory that cannot build its workmode yet gives null; pushing it is a no-op, not a crash.
    if (!workmode) return;
    // Only the top is compared; the same id deeper down does not stop the push.
    if (!stack_.empty() && workmode->id() == stack_.front()->id()) return;
    // On the stack before activate runs, so a push made from inside activate lands above it.
    stack_.push_front(workmode);
    workmode->activate();
}

void WorkmodeStack::remove(const std::string& id)
{
    const WorkmodePtr found = find(id);
    if (!found) return;
    popTo(found);
    // If a deactivation already removed the found workmode, popTo has emptied the stack and this
    // does nothing.
    pop();
}

void WorkmodeStack::pop()
{
    if (!stack_.empty()) dropTop();
}

void WorkmodeStack::popTo(const WorkmodePtr& workmode)
{
    while (!stack_.empty() && stack_.front() != workmode) dropTop();
}

void WorkmodeStack::clear()
{
    while (!stack_.empty()) dropTop();
}

void WorkmodeStack::dropTop()
{
    // A copied pointer, not a reference: it keeps the workmode alive if deactivate takes it off
    // the stack.
    const WorkmodePtr top = stack_.front();
    top->deactivate();
    const auto position = std::find(stack_.begin(), stack_.end(), top);
    if (position != stack_.end()) stack_.erase(position);
}

WorkmodeStack::WorkmodePtr WorkmodeStack::find(const std::string& id) const
{
    for (const WorkmodePtr& workmode : stack_) {
        if (workmode->id() == id) return workmode;
    }
    return nullptr;
}

WorkmodeStack::WorkmodePtr WorkmodeStack::top() const
{
    return stack_.empty() ? nullptr : stack_.front();
}

bool WorkmodeStack::holds(const WorkmodePtr& workmode) const
{
    return std::find(stack_.begin(), stack_.end(), workmode) != stack_.end();
}

bool WorkmodeStack::offer(const std::function<bool(IWorkmode&)>& call)
{
    // Iterating the list itself would break when a call erases entries. A workmode pushed
    // meanwhile does not get this event.
    const std::vector<WorkmodePtr> snapshot(stack_.begin(), stack_.end());
    for (const WorkmodePtr& workmode : snapshot) {
        if (holds(workmode) && call(*workmode)) return true;
    }
    return false;
}

} // namespace vemo::kairon::pilot_deck
