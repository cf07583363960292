#include "host_api/widgets/atomic_file_save.h"

#include <QSaveFile>

namespace vemo::kairon::pilot_deck {
namespace {

bool flushed(QSaveFile& file)
{
    if (file.flush()) return true;
    // A flush the disk cut short sets no reason of its own ("Unknown error");
    // flushing the rest meets the refusal, which names it.
    file.flush();
    return false;
}

} // namespace

FileSave saveFileAtomically(const QString& path, const std::function<bool(QIODevice& device)>& write,
                            QString* reason)
{
    QSaveFile file(path);
    const auto failed = [&file, reason](FileSave outcome) {
        if (reason != nullptr) *reason = file.errorString();
        return outcome;
    };
    if (!file.open(QIODevice::WriteOnly)) return failed(FileSave::notOpened);
    // A write that fits the buffer fails only at the flush, and commit alone
    // would not notice: it would put the cut file in place of the old one. A
    // write the disk cut short is flushed too: the flush names the refusal.
    const bool written = write(file);
    if (!flushed(file) || !written) {
        const FileSave outcome = failed(FileSave::notWritten);
        file.cancelWriting();
        return outcome;
    }
    return file.commit() ? FileSave::saved : failed(FileSave::notWritten);
}

FileSave saveFileAtomically(const QString& path, std::string_view bytes, QString* reason)
{
    return saveFileAtomically(path, [bytes](QIODevice& device) { return writeAllToDevice(device, bytes); }, reason);
}

bool writeAllToDevice(QIODevice& device, std::string_view bytes)
{
    const char* data = bytes.data();
    auto left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = device.write(data, left);
        if (written <= 0) return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace vemo::kairon::pilot_deck
