// A fresh folder for one test, removed with everything in it when the test ends.
// Test thread only.
#pragma once

#include <string>

namespace pilotdeck::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // No trailing separator.
    const std::string& path() const { return path_; }
    // path() + "/" + name.
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

} // namespace pilotdeck::test
