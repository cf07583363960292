#include "controller/answer_watch.h"

namespace vemo::robot_platforms::kairon::ctrl {

void AnswerWatch::unanswered()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (++unanswered_ != unansweredPolls) return;
        answering_ = false;
    }
    emit signals_.signalRobotAnsweringChanged(false);
}

void AnswerWatch::answered()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const bool wasAnswering = answering_;
        unanswered_ = 0;
        answering_ = true;
        if (wasAnswering) return;
    }
    emit signals_.signalRobotAnsweringChanged(true);
}

void AnswerWatch::reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    unanswered_ = 0;
    answering_ = true;
}

bool AnswerWatch::isAnswering() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return answering_;
}

} // namespace vemo::robot_platforms::kairon::ctrl
