// Numbers in layer metadata: Boost's lexical_cast text ("%.17g" for doubles,
// "%.9g" for floats, "inf"/"nan") and its parse back. Used by the layers and
// the section readers.
#pragma once

#include <boost/lexical_cast.hpp>

#include <string>

namespace vemo::robot_platforms::objects::detail {

template <typename T>
std::string numberText(T value)
{
    return boost::lexical_cast<std::string>(value);
}

// Throws boost::bad_lexical_cast on text that is not a T.
template <typename T>
T parseNumberText(const std::string& text)
{
    return boost::lexical_cast<T>(text);
}

} // namespace vemo::robot_platforms::objects::detail
