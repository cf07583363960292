// Peer-log files both ways: a log table written as peer-log lines (through the
// one atomic save), and a file read whole with where each parsed line's parts
// sit in its bytes, so the viewer's message cells can share those bytes. Files
// are UTF-8 whatever the locale; a file over the limit, a folder or a device
// is refused unread. GUI thread (the table); the reading is stateless.
#pragma once

#include "host_api/widgets/atomic_file_save.h"
#include "system/util/file_helpers.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

class QTableWidget;

namespace vemo::kairon::pilot_deck::log_view {

// Every row, hidden ones too (the filter only hides); a failed save puts the
// system's reason in reason when given.
FileSave savePeerLogTable(const QTableWidget& table, const QString& path, QString* reason = nullptr);

struct PeerLogFileLine {
    int level;
    // Into the file's bytes.
    std::string_view source;
    int messageAt;
    int messageSize;
};

// Lines that are no peer-log line are skipped. limit: the most bytes read, at
// most 1 GiB (the cells address the bytes with int offsets).
system::util::FileRead readPeerLogFile(const QString& path, std::uint64_t limit, QByteArray& bytes,
                                       std::vector<PeerLogFileLine>& lines);

} // namespace vemo::kairon::pilot_deck::log_view
