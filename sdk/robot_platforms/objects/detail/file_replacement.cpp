#include "robot_platforms/objects/detail/file_replacement.h"

#include "robot_platforms/objects/composite_map_exception.h"

#include <boost/optional.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vemo::robot_platforms::objects::detail {
namespace {

constexpr int maxLinkHops = 40;  // the kernel's own limit
constexpr int maxNameAttempts = 100;

boost::optional<std::string> readLink(const std::string& path)
{
    std::string text(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), &text[0], text.size());
    if (length < 0 || static_cast<std::size_t>(length) >= text.size()) return boost::none;
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The path with every symbolic link at its end followed; the result need not
// exist yet (a dangling link names the file to create).
boost::optional<std::string> followLinks(std::string path)
{
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        const boost::optional<std::string> link = readLink(path);
        if (!link || link->empty()) return boost::none;
        const std::size_t slash = path.rfind('/');
        // "maps/m.nvcm" -> "../real.nvcm" is "maps/../real.nvcm".
        path = link->front() == '/' || slash == std::string::npos ? *link : path.substr(0, slash + 1) + *link;
    }
    return boost::none;
}

std::string randomName()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(letters) - 2);
    std::string name(8, 'a');
    for (char& c : name) c = letters[pick(device)];
    return name;
}

// The permission bits of the regular file being replaced.
boost::optional<mode_t> replacedMode(const std::string& path)
{
    struct stat info {};
    const bool regular = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    // One return that always holds a value keeps GCC's uninitialised-use check quiet.
    return boost::make_optional(regular, static_cast<mode_t>(info.st_mode & 07777));
}

} // namespace

FileReplacement::FileReplacement(std::string target) : target_(std::move(target)) {}

FileReplacement::~FileReplacement()
{
    if (!pending_) return;
    stream_.close();
    ::unlink(temporary_.c_str());
}

bool FileReplacement::open()
{
    // An empty target would make a temporary in the working folder.
    if (target_.empty()) return false;
    const boost::optional<std::string> destination = followLinks(target_);
    if (!destination) return false;
    destination_ = *destination;
    pending_ = createTemporary();
    return pending_;
}

bool FileReplacement::createTemporary()
{
    int descriptor = -1;
    std::string name;
    for (int attempt = 0; attempt < maxNameAttempts && descriptor < 0; ++attempt) {
        name = destination_ + "." + randomName() + ".tmp";
        // New files get the usual 0666 less the umask, like any other save.
        descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) return false;
    }
    if (descriptor < 0) return false;
    const boost::optional<mode_t> mode = replacedMode(destination_);
    if (mode && ::fchmod(descriptor, *mode) != 0) {
        ::close(descriptor);
        ::unlink(name.c_str());
        return false;
    }
    // The stream closes the descriptor itself when it cannot take it.
    if (!stream_.adoptForWriting(descriptor, name)) {
        ::unlink(name.c_str());
        return false;
    }
    temporary_ = name;
    return true;
}

void FileReplacement::commit()
{
    if (!stream_.commit()) VEMO_THROW_COMPOSITE_MAP("failed to write output file");
    if (std::rename(temporary_.c_str(), destination_.c_str()) != 0)
        VEMO_THROW_COMPOSITE_MAP("failed to open output file");
    pending_ = false;
}

} // namespace vemo::robot_platforms::objects::detail
