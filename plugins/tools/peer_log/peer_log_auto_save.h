// Auto-save of the viewer's records: each stretch of records goes to a new
// dated file below the root (auto_save_clock.h), one line each. Failures are
// reported once through the report function and not again until a file has
// been written or the writer was closed; a file that failed is dropped, so
// the next record tries a new one. Runs inside the frame callback, so the
// report must not open a modal loop. GUI thread.
#pragma once

#include "system/util/diagnosis/log_data.h"
#include "tools/peer_log/auto_save_clock.h"

#include <QFile>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::log_view {

class PeerLogAutoSave {
public:
    // text: the failure's sentence, translated, naming the file or folder;
    // reason: the system's own, for the log.
    using Report = std::function<void(const QString& text, const QString& reason)>;

    PeerLogAutoSave(std::string root, std::shared_ptr<const AutoSaveClock> clock, Report report);
    ~PeerLogAutoSave();

    // Opens a file unless one is open; false when none could be opened.
    bool open();
    // One write for the batch, opening a file first when none is open.
    void write(const std::vector<system::util::diagnosis::LogData>& records);
    // Closes the open file; the next write starts a new one, and a failure
    // is reported afresh.
    void close();

    // Empty while none is open.
    QString openFileName() const { return file_ ? file_->fileName() : QString(); }

private:
    void fail(const QString& text, const QString& reason = {});

    const std::string root_;
    const std::shared_ptr<const AutoSaveClock> clock_;
    const Report report_;
    std::unique_ptr<QFile> file_;
    bool reported_ = false;
};

} // namespace vemo::kairon::pilot_deck::log_view
