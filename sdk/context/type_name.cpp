#include "context/type_name.h"

#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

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
    // Every service lookup asks, and demangling is dear. Keyed by the mangled
    // name's text, not the type_info, which an unloaded plug-in takes with it.
    // Never freed, so lookups made while statics are destroyed still find them.
    static std::mutex* const mutex = new std::mutex;
    static auto* const names = new std::map<std::string, std::string, std::less<>>;
    {
        const std::lock_guard<std::mutex> lock(*mutex);
        const auto found = names->find(type.name());
        if (found != names->end()) return found->second;
    }
    std::string name = runtimeTypeName(type);
    replaceAll(name, "::", ".");
    replaceAll(name, "class ", "");
    replaceAll(name, "struct ", "");
    const std::lock_guard<std::mutex> lock(*mutex);
    names->emplace(type.name(), name);
    return name;
}

} // namespace vemo::context
