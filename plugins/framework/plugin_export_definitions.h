// Defines the five exports of plugin_host/plugin_exports.h for one plug-in
// class, once per library, in one source file:
//   PILOTDECK_PLUGIN_EXPORTS(PoiPlugin, "pilotdeck.plugin.poi", "Kairon POI")
// Host tests that need a library without one of the two optional-to-test
// exports define PILOTDECK_PLUGIN_WITHOUT_NEGOTIATION or
// PILOTDECK_PLUGIN_WITHOUT_LOG_MANAGER before including this header.
#pragma once

#include "framework/plugin_entry_points.h"

#ifdef PILOTDECK_PLUGIN_WITHOUT_NEGOTIATION
#define PILOTDECK_DETAIL_NEGOTIATE_EXPORT
#else
// A fragment that PILOTDECK_PLUGIN_EXPORTS pastes in; the empty variant above leaves the library
// without a negotiation function. The signature has to keep matching the declaration in
// plugin_exports.h. Each line but the last needs its closing backslash, or the macro ends early.
#define PILOTDECK_DETAIL_NEGOTIATE_EXPORT                                                                   \
    int VemoPluginNegotiateVersion(int hostMin, int hostMax)                                                 \
    {                                                                                                        \
        return vemo::plugin::negotiatePluginVersion(hostMin, hostMax);                                      \
    }
#endif

#ifdef PILOTDECK_PLUGIN_WITHOUT_LOG_MANAGER
#define PILOTDECK_DETAIL_LOG_MANAGER_EXPORT
#else
// The manager arrives in a std::shared_ptr, while the plug-in object leaves through a
// boost::shared_ptr, so the two exports cannot share a pointer type. As above, the empty variant
// drops the function from the expansion.
#define PILOTDECK_DETAIL_LOG_MANAGER_EXPORT                                                                 \
    void VemoPluginInitSetDefaultLogManager(const std::shared_ptr<vemo::system::util::LogManager>& manager) \
    {                                                                                                        \
        vemo::plugin::adoptHostLogManager(manager);                                                         \
    }
#endif

// The functions are not inline, so a second use in the same library would define them twice and
// fail to link. PluginClass is created without arguments and therefore needs a default
// constructor. A class name with a comma, such as Foo<A, B>, would be split into two macro
// arguments and needs an alias first. When the host passes a version other than the framework's,
// the creation function leaves its pointer empty.
#define PILOTDECK_PLUGIN_EXPORTS(PluginClass, identifier, displayName)                                      \
    std::string VemoPluginGetIdentifier()                                                                    \
    {                                                                                                        \
        return identifier;                                                                                   \
    }                                                                                                        \
    std::string VemoPluginGetName()                                                                          \
    {                                                                                                        \
        return displayName;                                                                                  \
    }                                                                                                        \
    PILOTDECK_DETAIL_NEGOTIATE_EXPORT                                                                        \
    void VemoPluginCreatePlugin(boost::shared_ptr<vemo::plugin::IPlugin>& plugin, int version)              \
    {                                                                                                        \
        vemo::plugin::createPlugin<PluginClass>(plugin, version);                                            \
    }                                                                                                        \
    PILOTDECK_DETAIL_LOG_MANAGER_EXPORT
