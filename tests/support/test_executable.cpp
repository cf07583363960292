/*
 * Follows Linux's /proc/self/exe link to the running binary, so the result does not depend on the
 * working directory.
 */
#include "support/test_executable.h"

#include <boost/filesystem.hpp>

namespace pilotdeck::test {

std::string besideTestExecutable(const std::string& relativePath)
{
    const boost::filesystem::path executable = boost::filesystem::read_symlink("/proc/self/exe");
    return (executable.parent_path() / relativePath).string();
}

} // namespace pilotdeck::test
