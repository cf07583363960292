// Saves a composite map to a file by path, throwing or reporting an error
// text. Used by the map editors and the map handler; one save at a time on the
// caller's thread. A save replaces the file only once it is complete on disk.
#pragma once

#include "robot_platforms/objects/composite_map.h"

#include <memory>
#include <string>

namespace vemo::robot_platforms::objects {

class CompositeMapWriterImpl;

class CompositeMapWriter {
public:
    CompositeMapWriter();
    ~CompositeMapWriter();
    CompositeMapWriter(const CompositeMapWriter&) = delete;
    CompositeMapWriter& operator=(const CompositeMapWriter&) = delete;

    // Throw CompositeMapException ("failed to open output file" and the words
    // of the file format); the previous file stays when a save fails.
    void saveFile(const std::string& path, const CompositeMap& map);
    void saveFile(const std::wstring& path, const CompositeMap& map);
    // Never throw: false with the error text, or true with it emptied.
    bool trySaveFile(std::string& error, const std::string& path, const CompositeMap& map);
    bool trySaveFile(std::string& error, const std::wstring& path, const CompositeMap& map);

private:
    // False when the file cannot be created; later failures throw.
    bool saveReplacing(const std::string& path, const CompositeMap& map);
    bool trySaveReplacing(std::string& error, const std::string& path, const CompositeMap& map);
    [[noreturn]] static void throwOpenFailure(int line);

    std::unique_ptr<CompositeMapWriterImpl> impl_;
};

} // namespace vemo::robot_platforms::objects
