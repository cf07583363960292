// Type names that key services and interfaces in the registry and name each
// service's logger: "vemo::context::ApplicationContext" => "vemo.context.ApplicationContext".
// Pure functions; any thread.
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace vemo::context {

// The compiler's readable form of the type, e.g. "vemo::system::util::ITimeProvider".
std::string runtimeTypeName(const std::type_index& type);

// The readable form with "::" turned into "." and "class " / "struct " removed.
std::string getTypeName(const std::type_index& type);

template <class T>
std::string getTypeName()
{
    return getTypeName(typeid(T));
}

} // namespace vemo::context
