/*
 * Builds and throws the error for a service lacking the wanted interface, shared by every
 * instantiation of the dependency template.
 */
#include "context/service_dependency.h"

#include "context/type_name.h"

#include <stdexcept>

namespace vemo::context::detail {

void throwServiceNotCastable(const std::type_index& type, const std::string& name)
{
    throw std::runtime_error("Service instance cannot be casted to " + runtimeTypeName(type) +
                             " for " + name);
}

} // namespace vemo::context::detail
