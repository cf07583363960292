// What an operator can do about a save that failed, said in their language:
// the folder is missing, a folder in the path is a file, writing there is
// not allowed, or the disk is full.
// Read from the system's reason and the file system as it stands after the
// failure. GUI thread (translations).
#pragma once

#include <QString>

class QWidget;

namespace vemo::kairon::pilot_deck {

// Empty when neither the reason nor the place tells one of these.
QString fileSaveReasonSentence(const QString& path, const QString& reason);
// showFileFailure's box, with the reason's sentence after the file when there is one.
void showFileSaveFailure(QWidget* parent, const QString& title, const QString& text, const QString& path,
                         const QString& reason);

} // namespace vemo::kairon::pilot_deck
