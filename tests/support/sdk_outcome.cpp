/*
 * Runs the callable once and turns its end into text, catching only ExceptionBase, so that
 * exceptions of other types reach the test.
 */
#include "support/sdk_outcome.h"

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

std::string outcomeWithMessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const vemo::system::detail::ExceptionBase& error) {
        // One space joins the two parts.
        return error.name() + " " + error.message();
    }
    return "returned";
}

} // namespace pilotdeck::test
