#include "tools/peer_log/peer_log_auto_save.h"

#include "tools/peer_log/peer_log_line.h"
#include "host_api/widgets/atomic_file_save.h"

#include <QDir>

#include <utility>

namespace vemo::kairon::pilot_deck::log_view {

PeerLogAutoSave::PeerLogAutoSave(std::string root, std::shared_ptr<const AutoSaveClock> clock, Report report)
    : root_(std::move(root)), clock_(std::move(clock)), report_(std::move(report))
{
}

PeerLogAutoSave::~PeerLogAutoSave() = default;

bool PeerLogAutoSave::open()
{
    if (file_) return true;
    if (!QDir().mkpath(QString::fromStdString(root_))) {
        fail(QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::log_view::NrvnPeerLogForm", "can not create log path"));
        return false;
    }
    const AutoSavePath path = autoSavePath(root_, *clock_);
    if (!QDir().mkpath(QString::fromStdString(path.folder))) {
        fail(QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::log_view::NrvnPeerLogForm", "can not create log path"));
        return false;
    }
    auto file = std::make_unique<QFile>(QString::fromStdString(path.file));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::log_view::NrvnPeerLogForm", "failed to open file"));
        return false;
    }
    file_ = std::move(file);
    return true;
}

void PeerLogAutoSave::write(const std::vector<system::util::diagnosis::LogData>& records)
{
    if (records.empty() || !open()) return;
    std::string bytes;
    for (const auto& record : records) appendPeerLogLine(bytes, record.logSource, record.logLevel, record.logMessage);
    // Flushed: records reach the file now, not when the buffer fills.
    if (!writeAllToDevice(*file_, bytes) || !file_->flush()) {
        file_.reset();
        fail(QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::log_view::NrvnPeerLogForm", "failed to write file"));
        return;
    }
    reported_ = false;
}

void PeerLogAutoSave::close()
{
    file_.reset();
    reported_ = false;
}

void PeerLogAutoSave::fail(const char* text)
{
    if (reported_) return;
    reported_ = true;
    if (report_) report_(text);
}

} // namespace vemo::kairon::pilot_deck::log_view
