/*
 * Passes the code word to the base exception and then records the throw site, which the throwing
 * macro takes from the place where it is expanded.
 */
#include "robot_platforms/objects/composite_map_exception.h"

#include <utility>

namespace vemo::robot_platforms::objects {

CompositeMapException::CompositeMapException(std::string message, const char* file, const char* function,
                                             int line)
    : ExceptionBase(std::move(message))
{
    setLocation(file, function, line);
}

CompositeMapException::~CompositeMapException() = default;

} // namespace vemo::robot_platforms::objects
