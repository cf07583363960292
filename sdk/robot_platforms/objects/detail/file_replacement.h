// Writes a file as "<target>.tmp" beside its target and moves it over the
// target only once every byte is on disk, so a failed save leaves the previous
// file as it was. Used by the map file writer on the caller's thread.
#pragma once

#include "system/io/file_stream.h"

#include <string>

namespace vemo::robot_platforms::objects::detail {

class FileReplacement {
public:
    explicit FileReplacement(std::string target);
    // Removes the temporary file unless it was committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates (or truncates) the temporary file; false when that fails.
    bool open();
    system::io::FileStream& stream() { return stream_; }
    // Flush, sync and close the temporary file, then rename it over the target.
    // Throws CompositeMapException "failed to write output file" when the bytes
    // may not all be on disk, "failed to open output file" when the target
    // cannot be replaced (a folder of that name, say).
    void commit();

    const std::string& temporaryPath() const { return temporary_; }

private:
    std::string target_;
    std::string temporary_;
    system::io::FileStream stream_;
    bool pending_ = false;
};

} // namespace vemo::robot_platforms::objects::detail
