// The parts of the topic proxy template that do not depend on the payload
// type: turning a failed robot subscription into its error text, and the guard
// each subscriber is called in. Any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vemo::kairon::pilot_deck::detail {

// Runs subscribe; false with error set to the exception's text when it throws
// ("unknown exception" for one that is no std::exception).
bool subscribeTopic(std::string& error, const std::function<void()>& subscribe);

// The refusal of a request whose payload type is not the topic's.
std::string payloadMismatchText(const std::string& topic);

// Runs call; an exception (an empty callback's boost::bad_function_call
// included) is logged with the topic and the subscriber and goes no further.
void callTopicSubscriber(const std::string& topic, uint64_t subscriberId, const std::function<void()>& call) noexcept;

} // namespace vemo::kairon::pilot_deck::detail
