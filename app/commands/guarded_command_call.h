// Calls into a command from a Qt slot or the frame tick: an exception (a faulty
// plug-in command) is logged with the command's id and what was called, and
// goes no further, so it changes nothing but that one call. GUI thread.
#pragma once

#include <exception>
#include <string>

namespace vemo::kairon::pilot_deck {

void logCommandFailure(const std::string& commandId, const char* call, const std::exception* failure);

// True when call returned normally.
template <class Call>
bool callGuarded(const std::string& commandId, const char* call, Call&& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& failure) {
        logCommandFailure(commandId, call, &failure);
    } catch (...) {
        logCommandFailure(commandId, call, nullptr);
    }
    return false;
}

} // namespace vemo::kairon::pilot_deck
