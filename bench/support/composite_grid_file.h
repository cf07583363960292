// A composite map file of one explore grid layer (side × side cells of 5 cm
// around the origin, a repeating pattern) for the load benchmarks: written to
// the temporary folder when made, removed with the object. Main thread.
#pragma once

#include <string>

namespace pilotdeck::bench {

class CompositeGridFile {
public:
    explicit CompositeGridFile(int side);
    ~CompositeGridFile();
    CompositeGridFile(const CompositeGridFile&) = delete;
    CompositeGridFile& operator=(const CompositeGridFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace pilotdeck::bench
