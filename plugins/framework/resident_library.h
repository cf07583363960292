// Keeps a plug-in's shared library loaded for the rest of the process once it
// has handed Qt something Qt holds until its own exit clean-up (a QML type's
// meta-object, and the property cache the QML engine builds from it). Called
// on the GUI thread, where the type is registered.
#pragma once

namespace vemo::plugin {

// The library that holds `address` stays mapped when the host unloads it: the
// host's unload then only drops its reference. False when no library holds it.
bool keepLibraryLoaded(const void* address);

} // namespace vemo::plugin
