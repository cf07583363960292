/*
 * Turns an archive's text listing into a verdict and a size sum. Lines before the separator give
 * the archive type; those after it are gathered into one entry at a time. An entry is complete
 * only when the next Path line or the end of the text arrives, so it is judged then. The first
 * refusal ends the reading.
 */
#include "plugin_host/plugin_package_listing.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

using Verdict = PluginPackageListing::Verdict;

// One entry of the listing: its "Key = Value" lines.
struct ListedEntry {
    QString path;
    // "Attributes" of zip and 7z entries, "Mode" of tar entries.
    QStringList types;
    QString size;
    QString link;
};

bool climbsOrIsAbsolute(const QString& path)
{
    static const QRegularExpression drive("\\A[A-Za-z]:");
    if (path.isEmpty() || path.startsWith('/') || path.startsWith('\\') || drive.match(path).hasMatch()) {
        return true;
    }
    // 7-Zip turns backslashes of Windows-made archives into separators.
    static const QRegularExpression separators("[/\\\\]");
    // Whole path parts are compared, so a/../b is refused while a..b passes.
    return path.split(separators).contains("..");
}

// "D drwxr-xr-x", "A", " lrwxrwxrwx", "crw-rw-rw-": only plain files and folders pass.
bool isPlainFileOrFolder(const QString& type)
{
    static const QRegularExpression unixMode("\\A([-0a-z])[-rwxsStT]{9}\\z");
    const QStringList words = type.split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return true;
    }
    // The mode is the last word, so "D drwxr-xr-x" is judged by its d. Text of another shape names
    // no file type and passes.
    const auto mode = unixMode.match(words.last());
    return !mode.hasMatch() || QString("-0d").contains(mode.captured(1));
}

// An empty size (some formats list folders so) counts as nothing; -1 when unreadable.
qint64 listedSize(const QString& size)
{
    if (size.isEmpty()) {
        return 0;
    }
    bool ok = false;
    const qint64 bytes = size.toLongLong(&ok, 10);
    return ok && bytes >= 0 ? bytes : -1;
}

bool isUnsafe(const ListedEntry& entry)
{
    const bool plain = std::all_of(entry.types.begin(), entry.types.end(), isPlainFileOrFolder);
    return climbsOrIsAbsolute(entry.path) || !plain || !entry.link.isEmpty() || listedSize(entry.size) < 0;
}

// Reads the listing line by line, judging each entry when the next begins.
class ListingJudge {
public:
    explicit ListingJudge(const PluginPackageLimits& limits) : limits_(limits) {}

    // False once a verdict other than accepted is reached.
    bool read(const QStringRef& line)
    {
        if (line == QLatin1String("----------")) {
            inEntries_ = true;
            return judgeType();
        }
        // Splitting at the first separator keeps the rest whole: "Path = a = b" gives the value "a
        // = b".
        const int equals = line.indexOf(QLatin1String(" = "));
        if (equals < 0) {
            return true;
        }
        const QStringRef key = line.left(equals);
        const QString value = line.mid(equals + 3).toString();
        if (!inEntries_) {
            if (key == QLatin1String("Type")) {
                type_ = value;
            }
            return true;
        }
        if (key == QLatin1String("Path")) {
            // This judges the entry before the new path, so the returned value concerns that one
            // and not the entry just starting.
            const bool fine = judgeEntry();
            entry_ = ListedEntry{value, {}, {}, {}};
            hasEntry_ = true;
            return fine;
        }
        if (key == QLatin1String("Attributes") || key == QLatin1String("Mode")) {
            entry_.types.append(value);
        } else if (key == QLatin1String("Size")) {
            entry_.size = value;
        } else if ((key == QLatin1String("Symbolic Link") || key == QLatin1String("Hard Link")) && !value.isEmpty()) {
            entry_.link = value;
        }
        return true;
    }

    PluginPackageListing finish()
    {
        // The last entry has no Path line after it and is judged here. The type is tested again
        // because a listing without the separator line, such as an empty one, has not had it
        // tested yet.
        if (result_.verdict == Verdict::accepted && judgeType()) {
            judgeEntry();
        }
        return result_;
    }

private:
    bool judgeType()
    {
        static const QStringList readable = {"zip", "7z", "tar"};
        return readable.contains(type_) || refuse(Verdict::unsupportedArchive, type_);
    }

    bool judgeEntry()
    {
        if (!hasEntry_) {
            return true;
        }
        hasEntry_ = false;
        if (isUnsafe(entry_)) {
            return refuse(Verdict::unsafeEntry, entry_.path);
        }
        if (++entries_ > limits_.maxEntries) {
            return refuse(Verdict::tooManyEntries, entry_.path);
        }
        const qint64 size = listedSize(entry_.size);
        // Comparing with the remainder cannot overflow as adding first could: with a limit of 100
        // and 70 counted, a size of 40 exceeds the remaining 30 and is refused.
        if (size > limits_.maxUnpackedBytes - result_.unpackedBytes) {
            return refuse(Verdict::tooLarge, entry_.path);
        }
        result_.unpackedBytes += size;
        return true;
    }

    bool refuse(Verdict verdict, const QString& detail)
    {
        result_.verdict = verdict;
        result_.detail = detail;
        return false;
    }

    // Held by reference, so the limits must outlive the judge.
    const PluginPackageLimits& limits_;
    PluginPackageListing result_;
    QString type_;
    bool inEntries_ = false;
    ListedEntry entry_;
    bool hasEntry_ = false;
    int entries_ = 0;
};

} // namespace

PluginPackageListing checkPluginPackageListing(const QString& listing, const PluginPackageLimits& limits)
{
    ListingJudge judge(limits);
    for (int start = 0; start <= listing.size();) {
        int end = listing.indexOf('\n', start);
        end = end < 0 ? listing.size() : end;
        // Drops the carriage return of a Windows line end: in "a\r\nb" the first line ends at 2
        // and has length 1. Testing end > start first avoids reading before the text when it opens
        // with a line break.
        const int length = end - start - (end > start && listing[end - 1] == '\r' ? 1 : 0);
        if (!judge.read(listing.midRef(start, length))) {
            return judge.finish();
        }
        start = end + 1;
    }
    return judge.finish();
}

} // namespace vemo::kairon::pilot_deck
