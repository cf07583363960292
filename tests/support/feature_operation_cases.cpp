/*
 * Turns a call's outcome into text: the caught ExceptionBase's name, or "returned"; other
 * exceptions reach the caller.
 */
#include "support/feature_operation_cases.h"

#include "system/detail/exception_base.h"

namespace pilotdeck::test {

std::string outcomeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const vemo::system::detail::ExceptionBase& error) {
        return error.name();
    }
    return "returned";
}

} // namespace pilotdeck::test
