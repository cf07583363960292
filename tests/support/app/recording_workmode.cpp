/*
 * Each event override passes its record to offer, which writes the journal line, keeps the event,
 * runs the hook and looks up the answer, in that order. Activation and deactivation bypass offer:
 * they count and write to the journal only.
 */
#include "recording_workmode.h"

namespace vemo::kairon::pilot_deck::test {

RecordingWorkmode::RecordingWorkmode(std::string id, std::shared_ptr<Journal> journal)
    : id_(std::move(id)), journal_(journal ? std::move(journal) : std::make_shared<Journal>())
{
}

void RecordingWorkmode::activate()
{
    ++activations_;
    journal_->push_back(id_ + " activate");
}

void RecordingWorkmode::deactivate()
{
    ++deactivations_;
    journal_->push_back(id_ + " deactivate");
}

bool RecordingWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    return offer(Call::Press, "press", event);
}

bool RecordingWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    return offer(Call::Release, "release", event);
}

bool RecordingWorkmode::onMouseMove(const WorkmodeMouseEvent& event)
{
    return offer(Call::Move, "move", event);
}

bool RecordingWorkmode::onMouseReserved(const WorkmodeMouseEvent& event)
{
    return offer(Call::Reserved, "reserved", event);
}

bool RecordingWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail)
{
    // Kept before offer runs the hook, so a Drag hook already finds its own trail last in
    // trails().
    trails_.push_back(trail);
    return offer(Call::Drag, "drag", event);
}

bool RecordingWorkmode::onWheel(const WorkmodeWheelEvent& event)
{
    return offer(Call::Wheel, "wheel", event);
}

bool RecordingWorkmode::offer(Call call, const char* word, const WorkmodeMouseEvent& event)
{
    journal_->push_back(id_ + " " + word);
    events_.push_back(event);
    const auto hook = hooks_.find(call);
    // setHook accepts an empty function, and calling one would throw.
    if (hook != hooks_.end() && hook->second) hook->second();
    // Looked up after the hook, so a hook that calls answer() for this call decides the current
    // result.
    const auto found = answers_.find(call);
    return found != answers_.end() && found->second;
}

} // namespace vemo::kairon::pilot_deck::test
