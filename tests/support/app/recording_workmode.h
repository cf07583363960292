// A workmode for workspace tests: every call goes into a journal that several
// workmodes may share ("A activate", "B press", "A drag"), with the event
// records and drag trails it was given; each event operation answers from a
// script (false unless set) after running an optional hook, so a test can
// change the stack from inside a dispatch. GUI thread.
#pragma once

#include "host_api/workmodes/i_workmode.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class RecordingWorkmode : public IWorkmode {
public:
    enum class Call { Press, Release, Move, Reserved, Drag, Wheel };
    using Journal = std::vector<std::string>;

    // A journal of its own when none is given.
    explicit RecordingWorkmode(std::string id, std::shared_ptr<Journal> journal = nullptr);

    std::string id() const override { return id_; }
    std::string name() const override { return "Recording " + id_; }
    void activate() override;
    void deactivate() override;
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseMove(const WorkmodeMouseEvent& event) override;
    bool onMouseReserved(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;
    bool onWheel(const WorkmodeWheelEvent& event) override;

    void answer(Call call, bool handled) { answers_[call] = handled; }
    // Runs inside the call, before it answers.
    void setHook(Call call, std::function<void()> hook) { hooks_[call] = std::move(hook); }

    const Journal& journal() const { return *journal_; }
    // The records of this workmode's event calls, in call order.
    const std::vector<WorkmodeMouseEvent>& events() const { return events_; }
    // The trail of each drag call, in call order.
    const std::vector<WorkmodeDragTrail>& trails() const { return trails_; }
    int activations() const { return activations_; }
    int deactivations() const { return deactivations_; }

private:
    bool offer(Call call, const char* word, const WorkmodeMouseEvent& event);

    const std::string id_;
    std::shared_ptr<Journal> journal_;
    std::map<Call, bool> answers_;
    std::map<Call, std::function<void()>> hooks_;
    std::vector<WorkmodeMouseEvent> events_;
    std::vector<WorkmodeDragTrail> trails_;
    int activations_ = 0;
    int deactivations_ = 0;
};

} // namespace vemo::kairon::pilot_deck::test
