// The viewer's "Save Log" and "Load Log": the local table to a peer-log file,
// and a peer-log file into a new tab. Files are UTF-8 whatever the locale; a
// file over the plug-in's load limit, a folder or a device is refused unread.
#include "tools/peer_log/nrvn_peer_log_form.h"

#include "tools/log_widgets/log_file_bytes.h"
#include "tools/log_widgets/log_form_parts.h"
#include "tools/log_widgets/nrvn_tab_widget.h"
#include "tools/peer_log/peer_log_levels.h"
#include "tools/peer_log/peer_log_line.h"
#include "tools/peer_log/peer_log_plugin.h"
#include "host_api/widgets/prompt_runner.h"
#include "system/util/file_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QTableWidget>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

const char* const logFileFilter = "Peer Log File (*.log)";

// The cells address a file's bytes with int offsets, and a byte array holds less than 2 GiB.
constexpr std::uint64_t mostLoadFileBytes = 1024 * 1024 * 1024;

} // namespace

void NrvnPeerLogForm::onBtnSaveLogClicked()
{
    const FilePrompt prompt = logFilePrompt<NrvnPeerLogForm>(this, "Save Log to File", logFileFilter);
    const QString path = PromptRunner::current().chooseSaveFile(prompt).path;
    if (path.isEmpty()) return;
    const auto writeRows = [this](QIODevice& file) {
        // Hidden rows too: the filter only hides.
        for (int row = 0; row < localTable_->rowCount(); ++row) {
            const int level = localTable_->item(row, 1)->data(Qt::UserRole).toInt();
            const std::string line = formatPeerLogLine(localTable_->item(row, 0)->text().toStdString(), level,
                                                       localTable_->item(row, 2)->text().toStdString());
            if (!writeAllToDevice(file, line)) return false;
        }
        return true;
    };
    if (const char* failure = saveFailureText(saveFileAtomically(path, writeRows))) error(failure);
}

void NrvnPeerLogForm::onBtnLoadLogClicked()
{
    const FilePrompt prompt = logFilePrompt<NrvnPeerLogForm>(this, "Load Log from File", logFileFilter);
    const QString path = PromptRunner::current().chooseOpenFile(prompt).path;
    if (path.isEmpty()) return;
    // Read straight into the bytes the message cells share: no second copy of a large file.
    QByteArray bytes;
    const std::uint64_t limit = std::min(plugin_->maxLoadFileBytes(), mostLoadFileBytes);
    const auto read = system::util::readFileUpTo(QFile::encodeName(path).toStdString(), limit,
                                                 [&bytes](std::size_t size) {
                                                     bytes.resize(static_cast<int>(size));
                                                     return bytes.data();
                                                 });
    if (read != system::util::FileRead::read) {
        error(system::util::fileReadError(read));
        return;
    }
    QTableWidget* table = newLogTable();
    tabs_->addTab(table, QFileInfo(path).fileName());
    tabs_->setCurrentWidget(table);
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    const char* at = bytes.constData();
    const char* end = at + bytes.size();
    while (at < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (lineEnd == nullptr) lineEnd = end;
        if (const auto line = parsePeerLogLineView(at, static_cast<std::size_t>(lineEnd - at))) {
            rows.push_back({line->level, sourceText(line->source.data(), line->source.size()), QString(),
                            static_cast<int>(line->message.data() - bytes.constData()),
                            static_cast<int>(line->message.size())});
        }
        at = lineEnd + 1;
    }
    appendRows(*table, std::move(rows), {}, bytes);
}

} // namespace vemo::kairon::pilot_deck::log_view
