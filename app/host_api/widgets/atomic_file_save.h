// The one save of a user's file: the bytes go to a temporary file beside it,
// which takes the old file's place only once every byte is on disk, so a
// failed save (full disk, missing folder, a folder in its place) leaves the
// old file as it was. Host code and plug-ins save through it. Any thread.
#pragma once

#include <QIODevice>
#include <QString>

#include <functional>
#include <string_view>

namespace vemo::kairon::pilot_deck {

enum class FileSave { saved, notOpened, notWritten };

// write fills the opened device and returns false to give the save up. A save
// that fails puts the file's error text ("Permission denied") in reason, when given.
FileSave saveFileAtomically(const QString& path, const std::function<bool(QIODevice& device)>& write,
                            QString* reason = nullptr);
FileSave saveFileAtomically(const QString& path, std::string_view bytes, QString* reason = nullptr);

// False at the first write that moves no byte.
bool writeAllToDevice(QIODevice& device, std::string_view bytes);

} // namespace vemo::kairon::pilot_deck
