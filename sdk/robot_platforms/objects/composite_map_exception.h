// The one exception of the composite map format; its message is a code word
// such as "NvcmFileHeaderWrongSignature". Thrown by the map file reader and
// writer on the caller's thread.
#pragma once

#include "system/detail/exception_base.h"

#include <string>

namespace vemo::robot_platforms::objects {

class CompositeMapException : public system::detail::ExceptionBase {
public:
    CompositeMapException(std::string message, const char* file, const char* function, int line);
    CompositeMapException(const CompositeMapException&) = default;
    ~CompositeMapException() override;
};

} // namespace vemo::robot_platforms::objects

// Throws the code word with the throw site.
#define VEMO_THROW_COMPOSITE_MAP(word) \
    throw ::vemo::robot_platforms::objects::CompositeMapException((word), __FILE__, VEMO_FUNCTION_NAME, __LINE__)
