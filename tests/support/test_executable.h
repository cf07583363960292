// Paths of files the build lays out beside the test executables, found from
// the running executable, so no build folder's absolute path is compiled in
// (a checkout in another folder then reuses the compile cache).
#pragma once

#include <string>

namespace pilotdeck::test {

// The running executable's folder + "/" + relativePath.
std::string besideTestExecutable(const std::string& relativePath);

} // namespace pilotdeck::test
