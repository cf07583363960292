/*
 * Turns a log table into peer-log lines and a file of such lines back into offsets. Saving formats
 * row by row into the device the atomic save hands over; loading fills the byte array first and
 * then walks it from line feed to line feed. The source views point into that array, so it must
 * outlive them unchanged.
 */
#include "tools/peer_log/peer_log_file_io.h"

#include "tools/peer_log/peer_log_line.h"

#include <QFile>
#include <QTableWidget>

#include <algorithm>
#include <cstring>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

// The cells address a file's bytes with int offsets, and a byte array holds less than 2 GiB.
constexpr std::uint64_t mostPeerLogFileBytes = 1024 * 1024 * 1024;

} // namespace

FileSave savePeerLogTable(const QTableWidget& table, const QString& path, QString* reason)
{
    const auto writeRows = [&table](QIODevice& file) {
        for (int row = 0; row < table.rowCount(); ++row) {
            // The number comes from the level cell's user role, not its text. Each row needs an
            // item in all three columns, as none is tested for null.
            const int level = table.item(row, 1)->data(Qt::UserRole).toInt();
            const std::string line = formatPeerLogLine(table.item(row, 0)->text().toStdString(), level,
                                                       table.item(row, 2)->text().toStdString());
            if (!writeAllToDevice(file, line)) return false;
        }
        return true;
    };
    return saveFileAtomically(path, writeRows, reason);
}

system::util::FileRead readPeerLogFile(const QString& path, std::uint64_t limit, QByteArray& bytes,
                                       std::vector<PeerLogFileLine>& lines)
{
    // Read straight into the bytes the message cells share: no second copy of a large file.
    const auto read = system::util::readFileUpTo(QFile::encodeName(path).toStdString(),
                                                 std::min(limit, mostPeerLogFileBytes), [&bytes](std::size_t size) {
                                                     // The limit of 1 GiB keeps the size within an int.
                                                     bytes.resize(static_cast<int>(size));
                                                     return bytes.data();
                                                 });
    if (read != system::util::FileRead::read) return read;
    // One more than the line feeds, for a last line without one.
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    // Taken after the count above, whose non-const begin() may detach the array and move its
    // bytes.
    const char* at = bytes.constData();
    const char* end = at + bytes.size();
    while (at < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (lineEnd == nullptr) lineEnd = end;
        if (const auto line = parsePeerLogLineView(at, static_cast<std::size_t>(lineEnd - at))) {
            // For "[a] [INFO] hi" the message is at 11 with size 2.
            lines.push_back({line->level, line->source, static_cast<int>(line->message.data() - bytes.constData()),
                             static_cast<int>(line->message.size())});
        }
        at = lineEnd + 1;
    }
    return read;
}

} // namespace vemo::kairon::pilot_deck::log_view
