// The five C functions every plug-in library exports and the interface version
// both sides compile in. Plug-in libraries define the functions (and so check
// their signatures against these declarations); the host binds them by name.
// Strings and shared pointers cross the boundary by value: the host and every
// plug-in are built with one compiler and one set of libraries.
#pragma once

#include "host_api/plugin_host/i_plugin.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace vemo::system::util {
class LogManager;
}

namespace vemo::plugin {

constexpr int pluginInterfaceVersion = 6913;

} // namespace vemo::plugin

#define VEMO_PLUGIN_EXPORT __attribute__((visibility("default")))

#if defined(__clang__)
#pragma clang diagnostic push
// They return std::string by design; only C++ code calls them.
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

extern "C" {

// The plug-in id: the library's file stem and the "id" of its plugin.json.
VEMO_PLUGIN_EXPORT std::string VemoPluginGetIdentifier();
VEMO_PLUGIN_EXPORT std::string VemoPluginGetName();
// The version to use within the host's range, negative when there is none.
VEMO_PLUGIN_EXPORT int VemoPluginNegotiateVersion(int hostMin, int hostMax);
// Resets plugin, then creates the object only for a version it speaks.
VEMO_PLUGIN_EXPORT void VemoPluginCreatePlugin(boost::shared_ptr<vemo::plugin::IPlugin>& plugin, int version);
// Optional: the host's log manager becomes the library's default.
VEMO_PLUGIN_EXPORT void VemoPluginInitSetDefaultLogManager(
    const std::shared_ptr<vemo::system::util::LogManager>& manager);
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
