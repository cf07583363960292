#include "robot_platforms/objects/detail/file_replacement.h"

#include "robot_platforms/objects/composite_map_exception.h"

#include <cstdio>
#include <utility>

namespace vemo::robot_platforms::objects::detail {

FileReplacement::FileReplacement(std::string target)
    : target_(std::move(target)), temporary_(target_ + ".tmp")
{
}

FileReplacement::~FileReplacement()
{
    if (!pending_) return;
    stream_.close();
    std::remove(temporary_.c_str());
}

bool FileReplacement::open()
{
    // An empty target would make a temporary named ".tmp" in the working folder.
    if (target_.empty()) return false;
    pending_ = stream_.open(temporary_, system::io::FileStream::OpenWrite);
    return pending_;
}

void FileReplacement::commit()
{
    if (!stream_.commit()) VEMO_THROW_COMPOSITE_MAP("failed to write output file");
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) VEMO_THROW_COMPOSITE_MAP("failed to open output file");
    pending_ = false;
}

} // namespace vemo::robot_platforms::objects::detail
