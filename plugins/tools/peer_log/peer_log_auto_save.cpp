/*
 * Appends batches of records to an auto-save file that is opened on the first non-empty write and
 * kept open for later ones. A failed write drops the file, so the next batch tries to open one
 * again. Failures from either step go through one reporting path, which stays silent after the
 * first until a write succeeds or the file is closed.
 */
#include "tools/peer_log/peer_log_auto_save.h"

#include "tools/peer_log/peer_log_line.h"
#include "host_api/widgets/atomic_file_save.h"
#include "tools/log_widgets/log_file_bytes.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

// What the viewer's boxes say, in its context.
const char* const cannotCreatePath =
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::log_view::NrvnPeerLogForm", "can not create log path");
const char* const cannotOpen =
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::log_view::NrvnPeerLogForm", "failed to open file");
const char* const cannotWrite =
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::log_view::NrvnPeerLogForm", "failed to write file");

QString formText(const char* text)
{
    return QCoreApplication::translate("vemo::kairon::pilot_deck::log_view::NrvnPeerLogForm", text);
}

} // namespace

PeerLogAutoSave::PeerLogAutoSave(std::string root, std::shared_ptr<const AutoSaveClock> clock, Report report)
    : root_(std::move(root)), clock_(std::move(clock)), report_(std::move(report))
{
}

PeerLogAutoSave::~PeerLogAutoSave() = default;

// file_ is set only after the open succeeds, so a non-null file_ means an open file.
bool PeerLogAutoSave::open()
{
    if (file_) return true;
    const QString root = QString::fromStdString(root_);
    if (!QDir().mkpath(root)) {
        fail(folderFailureText(formText(cannotCreatePath), root));
        return false;
    }
    const AutoSavePath path = autoSavePath(root_, *clock_);
    const QString folder = QString::fromStdString(path.folder);
    if (!QDir().mkpath(folder)) {
        fail(folderFailureText(formText(cannotCreatePath), folder));
        return false;
    }
    auto file = std::make_unique<QFile>(QString::fromStdString(path.file));
    // A file already at this path is emptied.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(fileFailureText(formText(cannotOpen), file->fileName()), file->errorString());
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
        // Moved out first, so file_ is already null when the report runs, while the name and error
        // text stay readable.
        const std::unique_ptr<QFile> failed = std::move(file_);
        fail(fileFailureText(formText(cannotWrite), failed->fileName()), failed->errorString());
        return;
    }
    // Cleared here rather than after opening, so a disk that opens files but refuses writes is
    // reported once, not per batch.
    reported_ = false;
}

void PeerLogAutoSave::close()
{
    file_.reset();
    reported_ = false;
}

// Three failing batches in a row give one report. The flag is set before the call, so a failure
// raised while report_ runs stays silent too.
void PeerLogAutoSave::fail(const QString& text, const QString& reason)
{
    if (reported_) return;
    reported_ = true;
    if (report_) report_(text, reason);
}

} // namespace vemo::kairon::pilot_deck::log_view
