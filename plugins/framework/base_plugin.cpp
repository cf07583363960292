/*
 * Stores the plug-in's folder and returns it by value; empty until set.
 */
#include "framework/base_plugin.h"

namespace vemo::plugin {

void BasePlugin::setPluginDirectory(const boost::filesystem::path& directory)
{
    directory_ = directory;
}

boost::filesystem::path BasePlugin::getPluginDirectory()
{
    return directory_;
}

} // namespace vemo::plugin
