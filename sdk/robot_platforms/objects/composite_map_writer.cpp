/*
 * Saves a map to a path in three steps: open a file replacement, stream the whole map into it,
 * commit. The public forms convert a wide path to UTF-8 first and then share saveReplacing, which
 * returns false for a failed open and lets later failures throw. The throwing forms turn that
 * false into an exception, the reporting forms into the same text in the error string.
 */
#include "robot_platforms/objects/composite_map_writer.h"

#include "robot_platforms/objects/composite_map_exception.h"
#include "robot_platforms/objects/composite_map_writer_impl.h"
#include "robot_platforms/objects/detail/file_replacement.h"
#include "robot_platforms/objects/detail/map_file_support.h"

namespace vemo::robot_platforms::objects {
namespace {

constexpr const char* OPEN_OUTPUT_FAILED = "failed to open output file";

} // namespace

CompositeMapWriter::CompositeMapWriter() : impl_(std::make_unique<CompositeMapWriterImpl>()) {}

CompositeMapWriter::~CompositeMapWriter() = default;

void CompositeMapWriter::throwOpenFailure(int line)
{
    throw CompositeMapException(OPEN_OUTPUT_FAILED, __FILE__, "vemo::robot_platforms::objects::CompositeMapWriter::saveFile",
                                line);
}

bool CompositeMapWriter::saveReplacing(const std::string& path, const CompositeMap& map)
{
    detail::FileReplacement file(path);
    if (!file.open()) return false;
    impl_->saveToStream(map, file.stream());
    // Comes last, so an exception from saveToStream leaves before it and a half-written map is not
    // put in the target's place.
    file.commit();
    return true;
}

bool CompositeMapWriter::trySaveReplacing(std::string& error, const std::string& path, const CompositeMap& map)
{
    // Starts true because an exception in saveReplacing skips the assignment below: the text from
    // reportFailures then stays in error. Only a plain false return, which is no exception, gets
    // the open-failure text.
    bool opened = true;
    const bool saved = detail::reportFailures(error, [&] { opened = saveReplacing(path, map); });
    if (opened) return saved;
    error = OPEN_OUTPUT_FAILED;
    return false;
}

// The narrow and the wide form each throw from their own line.
void CompositeMapWriter::saveFile(const std::string& path, const CompositeMap& map)
{
    if (!saveReplacing(path, map)) throwOpenFailure(__LINE__);
}

void CompositeMapWriter::saveFile(const std::wstring& path, const CompositeMap& map)
{
    std::string utf8;
    if (!detail::toUtf8Path(path, utf8) || !saveReplacing(utf8, map)) throwOpenFailure(__LINE__);
}

bool CompositeMapWriter::trySaveFile(std::string& error, const std::string& path, const CompositeMap& map)
{
    return trySaveReplacing(error, path, map);
}

bool CompositeMapWriter::trySaveFile(std::string& error, const std::wstring& path, const CompositeMap& map)
{
    std::string utf8;
    if (detail::toUtf8Path(path, utf8)) return trySaveReplacing(error, utf8, map);
    error = OPEN_OUTPUT_FAILED;
    return false;
}

} // namespace vemo::robot_platforms::objects
