/*
 * Maps each Qos value to its JSON word and back through one table, which the codec at the end also
 * uses.
 */
#include "system/util/diagnosis/qos.h"

#include <array>
#include <stdexcept>

namespace vemo::system::util::diagnosis {
namespace {

// The position is the enum's number, so the order must follow Qos: index 2 is exact_once.
constexpr std::array<const char*, 4> kQosWords = {
    "at_most_once", "at_least_once", "exact_once", "resumable_mode"};

[[noreturn]] void invalidQos()
{
    throw std::invalid_argument("Invalid argument for qos");
}

} // namespace

std::string qosToString(Qos qos)
{
    // A negative value turns into a huge index, so the single bound check below rejects both ends.
    const auto index = static_cast<std::size_t>(qos);
    if (index >= kQosWords.size())
        invalidQos();
    return kQosWords[index];
}

Qos qosFromJson(const Json::Value& json)
{
    if (!json.isString())
        invalidQos();
    const std::string word = json.asString();
    for (std::size_t i = 0; i < kQosWords.size(); ++i) {
        // The match is exact, so a different case or a stray space ends in the throw below.
        if (word == kQosWords[i])
            return static_cast<Qos>(i);
    }
    invalidQos();
}

} // namespace vemo::system::util::diagnosis

using vemo::system::util::diagnosis::Qos;

Json::Value vemo::core::JsonCodec<Qos>::encode(const Qos& qos)
{
    return Json::Value(vemo::system::util::diagnosis::qosToString(qos));
}

Qos vemo::core::JsonCodec<Qos>::decode(const Json::Value& json)
{
    return vemo::system::util::diagnosis::qosFromJson(json);
}
