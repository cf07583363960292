/*
 * Anchors the interface's virtual destructor, its one non-pure member, in a single translation
 * unit.
 */
#include "host_api/plugin_host/i_plugin_api_range.h"

namespace vemo::plugin {

IPluginApiRange::~IPluginApiRange() = default;

} // namespace vemo::plugin
