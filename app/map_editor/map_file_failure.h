// A map file that could not be read or saved, in the words of both map
// editors' error boxes: the editor's own error text first where it has one,
// and a sentence in the operator's language that names the file and says what
// went wrong (it cannot be opened, is not a regular file, is too large, was
// cut short, is not a map of the kind chosen, cannot be created or written,
// and what stood in the way), and the untranslated reason (the system's, the
// reader's or the writer's text) for the box's details and the log. GUI thread.
#pragma once

#include "host_api/commands/failure_text.h"
#include "host_api/widgets/atomic_file_save.h"
#include "system/util/file_helpers.h"

#include <QString>

#include <cstdint>
#include <string>

class QWidget;

namespace vemo::system::util {
class Logger;
}

namespace vemo::kairon::pilot_deck {

enum class MapFileKind { composite, multiFloor, text, image };

// The box of an operation that gave its own error text: that text as the
// first line (without its closing line feed), then what, a sentence saying
// which kind of failure it was, when there is one; reason for the details.
FailureText operationFailure(const QString& error, const QString& what, const QString& reason);

// The whole file into bytes; on any other outcome, the failure when it cannot
// be opened, is no regular file, holds more than limit bytes or is cut short.
system::util::FileRead readMapFileBytes(const QString& path, std::uint64_t limit, std::string& bytes,
                                        FailureText& failure);
// The file holds fewer bytes than it says it has, or fewer than were there when its read began.
FailureText cutShort(const QString& path, const QString& reason);
// The file was read but is not a map of the kind: "The file m.krmap is not a
// map text file.", then refusal (a translated sentence of the reader's) when given.
FailureText notAMapFile(const QString& path, MapFileKind kind, const QString& refusal, const QString& reason);
// "Could not read the map file m.nvcm.", then why (translated).
FailureText readFailure(const QString& path, const QString& why, const QString& reason);
// An image whose pixels are more than a grid holds.
FailureText imageTooLarge(const QString& path, const QString& reason);
// The composite map reader gave no map: the file's state decides the sentence.
FailureText compositeReadFailure(const QString& path, MapFileKind kind, const std::string& readerText);

// "Could not save the map file m.png.", then why: a folder or file standing in
// the way, else what fileSaveReasonSentence reads from the place and the
// system's reason ("No space left on device"), else that the file cannot be
// created or was not written to its end.
FailureText saveFailure(const QString& path, FileSave outcome, const QString& reason);
// "Could not save the map file m.nvcm.", then what stood in the way as above,
// from the place and the system's error code; the writer's text and the
// system's reason ("failed to open output file: No such file or directory")
// for the details.
FailureText compositeSaveFailure(const QString& path, const std::string& writerText, int code);

// "Loading /maps/m.krmap failed: Area section not found." (action "Loading" or "Saving").
void logMapFileFailure(const system::util::Logger& log, const char* action, const QString& path,
                       const FailureText& failure);
// The critical box titled title: the sentence, naming the file when it does not, with the path and the reason as details.
void showMapFileFailure(QWidget* parent, const QString& title, const QString& path, const FailureText& failure);

} // namespace vemo::kairon::pilot_deck
