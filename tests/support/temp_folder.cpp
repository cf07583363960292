/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with its
 * contents on destruction; file() only joins a name to the path and creates nothing.
 */
#include "support/temp_folder.h"

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace pilotdeck::test {

TempFolder::TempFolder()
{
    std::string pattern = (boost::filesystem::temp_directory_path() / "pilotdeck-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data()))
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    path_ = buffer.data();
}

TempFolder::~TempFolder()
{
    boost::system::error_code ignored;
    boost::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::file(const std::string& name) const
{
    return path_ + "/" + name;
}

} // namespace pilotdeck::test
