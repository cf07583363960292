// What a call to the SDK came to, as text a test can compare: the SDK
// exceptions are told apart by name (and message), anything else escapes.
#pragma once

#include <functional>
#include <string>

namespace pilotdeck::test {

// "returned", or the name of the SDK exception the call threw.
std::string outcomeOf(const std::function<void()>& call);

// "returned", or the name and the message of the SDK exception the call threw.
std::string outcomeWithMessageOf(const std::function<void()>& call);

} // namespace pilotdeck::test
