/*
 * Opens a map file by narrow or wide path and hands the stream to the reader implementation, which
 * does the parsing. The loadFile forms let failures out as exceptions, while the tryLoadFile forms
 * meet in tryLoadStream and turn them into text. Multi-floor loading builds on tryLoadFile, one
 * floor after another. The implementation object is reused by successive loads, so loads on one
 * reader must not overlap.
 */
#include "robot_platforms/objects/composite_map_reader.h"

#include "robot_platforms/objects/composite_map_exception.h"
#include "robot_platforms/objects/composite_map_reader_impl.h"
#include "robot_platforms/objects/detail/floor_merge.h"
#include "robot_platforms/objects/detail/map_file_support.h"
#include "system/io/file_stream.h"

#include <boost/make_shared.hpp>

namespace vemo::robot_platforms::objects {
namespace {

using system::io::FileStream;

constexpr const char* OPEN_INPUT_FAILED = "failed to open input file";

} // namespace

CompositeMapReader::CompositeMapReader() : impl_(std::make_unique<CompositeMapReaderImpl>()) {}

CompositeMapReader::~CompositeMapReader() = default;

// The function name is spelled out and the line passed in, so the exception points at loadFile and
// not at this helper.
void CompositeMapReader::throwOpenFailure(int line)
{
    throw CompositeMapException(OPEN_INPUT_FAILED, __FILE__, "vemo::robot_platforms::objects::CompositeMapReader::loadFile",
                                line);
}

boost::shared_ptr<FileStream> CompositeMapReader::openInput(const std::string& path)
{
    auto stream = boost::make_shared<FileStream>();
    if (!stream->open(path, FileStream::OpenRead)) return nullptr;
    return stream;
}

boost::shared_ptr<FileStream> CompositeMapReader::openInput(const std::wstring& path)
{
    std::string utf8;
    // A path that cannot be converted is treated like a file that cannot be opened, so callers
    // have one null case to handle.
    if (!detail::toUtf8Path(path, utf8)) return nullptr;
    return openInput(utf8);
}

// The narrow and the wide form each throw from their own line.
boost::shared_ptr<CompositeMap> CompositeMapReader::loadFile(const std::string& path)
{
    const auto stream = openInput(path);
    if (!stream) throwOpenFailure(__LINE__);
    return impl_->loadFromStream(*stream);
}

boost::shared_ptr<CompositeMap> CompositeMapReader::loadFile(const std::wstring& path)
{
    const auto stream = openInput(path);
    if (!stream) throwOpenFailure(__LINE__);
    return impl_->loadFromStream(*stream);
}

boost::shared_ptr<CompositeMap> CompositeMapReader::tryLoadStream(std::string& error,
                                                                  const boost::shared_ptr<FileStream>& stream)
{
    if (!stream) {
        error = OPEN_INPUT_FAILED;
        return nullptr;
    }
    // Declared outside the lambda so that it stays null when the load throws before the
    // assignment.
    boost::shared_ptr<CompositeMap> map;
    detail::reportFailures(error, [&] { map = impl_->loadFromStream(*stream); });
    return map;
}

boost::shared_ptr<CompositeMap> CompositeMapReader::tryLoadFile(std::string& error, const std::string& path)
{
    return tryLoadStream(error, openInput(path));
}

boost::shared_ptr<CompositeMap> CompositeMapReader::tryLoadFile(std::string& error, const std::wstring& path)
{
    return tryLoadStream(error, openInput(path));
}

boost::shared_ptr<CompositeMap> CompositeMapReader::loadMultiFloorMap(std::string& error,
                                                                      const std::vector<FloorMapFile>& floors)
{
    detail::FloorMerge merge;
    for (const FloorMapFile& floor : floors) {
        // The entry is checked before its file is opened, so a bad entry costs no load of that
        // file.
        if (!merge.checkFloor(error, floor)) return nullptr;
        const auto map = tryLoadFile(error, floor.path);
        // The first failing floor ends the merge with its own error text, and the floors already
        // merged are dropped with the local merge object.
        if (!map || !merge.addFloor(error, floor, *map)) return nullptr;
    }
    return merge.finish(error);
}

} // namespace vemo::robot_platforms::objects
