// Loads a composite map file by path, throwing or reporting an error text, and
// merges the files of several floors into one multi-floor map. Used by the map
// editors and the map handler; one load at a time on the caller's thread.
#pragma once

#include "robot_platforms/objects/composite_map.h"
#include "robot_platforms/objects/floor_map_file.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace vemo::system::io {
class FileStream;
}

namespace vemo::robot_platforms::objects {

class CompositeMapReaderImpl;

class CompositeMapReader {
public:
    CompositeMapReader();
    ~CompositeMapReader();
    CompositeMapReader(const CompositeMapReader&) = delete;
    CompositeMapReader& operator=(const CompositeMapReader&) = delete;

    // Throw CompositeMapException ("failed to open input file" and the words of
    // the file format) and let every other exception of the load pass.
    boost::shared_ptr<CompositeMap> loadFile(const std::string& path);
    boost::shared_ptr<CompositeMap> loadFile(const std::wstring& path);
    // Never throw: null with the error text, or the map with the text emptied.
    boost::shared_ptr<CompositeMap> tryLoadFile(std::string& error, const std::string& path);
    boost::shared_ptr<CompositeMap> tryLoadFile(std::string& error, const std::wstring& path);

    // Every layer of every floor, stamped with "floor", "building" and "order"
    // (the floor's index), and the map's "default" set to the default floor's
    // order. Null with the error text on a bad list or a file that fails.
    boost::shared_ptr<CompositeMap> loadMultiFloorMap(std::string& error, const std::vector<FloorMapFile>& floors);

private:
    // Null when the file cannot be opened for reading.
    static boost::shared_ptr<system::io::FileStream> openInput(const std::string& path);
    static boost::shared_ptr<system::io::FileStream> openInput(const std::wstring& path);
    boost::shared_ptr<CompositeMap> tryLoadStream(std::string& error,
                                                  const boost::shared_ptr<system::io::FileStream>& stream);
    [[noreturn]] static void throwOpenFailure(int line);

    std::unique_ptr<CompositeMapReaderImpl> impl_;
};

} // namespace vemo::robot_platforms::objects
