/*
 * Counts missed polls and emits a signal only when the state changes. The reporting methods update
 * the state under the mutex and emit after releasing it, so a directly connected slot may call
 * back without deadlock. After linkGivenUp has reported a drop, only reset makes the watch speak
 * again.
 */
#include "controller/answer_watch.h"

namespace vemo::robot_platforms::kairon::ctrl {

void AnswerWatch::unanswered()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Equality makes this fire once: of the counts 1, 2 and 3 only 2 passes.
        if (dropped_ || ++unanswered_ != unansweredPolls) return;
        answering_ = false;
        signals_.setAnswering(Answering::notAnswering);
    }
    emit signals_.signalRobotAnsweringChanged(false);
}

void AnswerWatch::answered()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (dropped_) return;
        const bool wasAnswering = answering_;
        unanswered_ = 0;
        answering_ = true;
        if (wasAnswering) return;
        signals_.setAnswering(Answering::answering);
    }
    emit signals_.signalRobotAnsweringChanged(true);
}

void AnswerWatch::reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    unanswered_ = 0;
    answering_ = true;
    dropped_ = false;
    signals_.setAnswering(Answering::answering);
}

bool AnswerWatch::isAnswering() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return answering_;
}

void AnswerWatch::linkGivenUp()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (answering_ || dropped_) return;
        dropped_ = true;
        signals_.setAnswering(Answering::linkDropped);
    }
    emit signals_.signalRobotLinkDropped();
}

} // namespace vemo::robot_platforms::kairon::ctrl
