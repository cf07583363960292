// Plug-in folders are UTF-8 paths on Linux; the few host interfaces that take
// a file name as a wide string (2D overlay images and fonts) get it from here.
// Any thread.
#pragma once

#include <boost/filesystem/path.hpp>

#include <string>

namespace vemo::plugin {

std::wstring widePath(const boost::filesystem::path& path);

} // namespace vemo::plugin
