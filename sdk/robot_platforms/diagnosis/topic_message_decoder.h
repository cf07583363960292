// How one element of a topic read's reply becomes a Message<T>: specialised per
// payload type with `static message::Message<T> decode(const Json::Value&)`,
// which throws for an element it cannot read (system_event_message.h). Pure,
// any thread.
#pragma once

#include "system/message/message.h"

#include <json/value.h>

#include <functional>
#include <vector>

namespace vemo::robot_platforms::diagnosis {

template <typename T>
struct TopicMessageDecoder;

namespace detail {
// Runs decodeOne on each element in order; a null element, or one it throws
// for, is skipped with a warning, so one bad message does not lose the others.
void decodeEachMessage(const Json::Value& messages, const std::function<void(const Json::Value&)>& decodeOne);
} // namespace detail

template <typename T>
std::vector<message::Message<T>> decodeTopicMessages(const Json::Value& messages)
{
    std::vector<message::Message<T>> decoded;
    decoded.reserve(messages.size());
    detail::decodeEachMessage(messages, [&](const Json::Value& element) {
        decoded.push_back(TopicMessageDecoder<T>::decode(element));
    });
    return decoded;
}

} // namespace vemo::robot_platforms::diagnosis
