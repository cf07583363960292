// Writes a file as a fresh temporary beside its target and moves it over the
// target only once every byte is on disk, so a failed save leaves the previous
// file as it was. Used by the map file writer on the caller's thread.
//
// The temporary ("<target>.<random>.tmp") is created exclusively and never
// through a link, so nothing planted beside the target is written to. A target
// that is a symbolic link has the file it names replaced, and stays a link; a
// replaced file keeps its permission bits.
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

    // Creates the temporary file; false when that fails (no such folder, a
    // loop of links).
    bool open();
    system::io::FileStream& stream() { return stream_; }
    // Flush, sync and close the temporary file, then rename it over the target.
    // Throws CompositeMapException "failed to write output file" when the bytes
    // may not all be on disk, "failed to open output file" when the target
    // cannot be replaced (a folder of that name, say).
    void commit();

    // Empty until open succeeds.
    const std::string& temporaryPath() const { return temporary_; }

private:
    bool createTemporary();

    std::string target_;
    std::string destination_;
    std::string temporary_;
    system::io::FileStream stream_;
    bool pending_ = false;
};

} // namespace vemo::robot_platforms::objects::detail
