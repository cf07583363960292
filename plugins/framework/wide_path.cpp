/*
 * Converts through QString, which reads the bytes as UTF-8 whatever the locale.
 */
#include "framework/wide_path.h"

#include <QString>

namespace vemo::plugin {

std::wstring widePath(const boost::filesystem::path& path)
{
    return QString::fromStdString(path.string()).toStdWString();
}

} // namespace vemo::plugin
