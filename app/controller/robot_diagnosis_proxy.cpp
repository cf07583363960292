/*
 * Swaps and drops the shared robot client under one lock, which the destructor also takes by way
 * of reset().
 */
#include "controller/robot_diagnosis_proxy.h"

#include <utility>

namespace vemo::kairon::pilot_deck {

RobotDiagnosisProxy::~RobotDiagnosisProxy()
{
    reset();
}

void RobotDiagnosisProxy::setPlatform(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    client_ = std::move(client);
}

void RobotDiagnosisProxy::reset()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // If this was the last reference, the client is destroyed while the lock is held.
    client_.reset();
}

} // namespace vemo::kairon::pilot_deck
