#include "context/type_name.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace vemo::context {
namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::string::size_type at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

std::string runtimeTypeName(const std::type_index& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string getTypeName(const std::type_index& type)
{
    std::string name = runtimeTypeName(type);
    replaceAll(name, "::", ".");
    replaceAll(name, "class ", "");
    replaceAll(name, "struct ", "");
    return name;
}

} // namespace vemo::context
