// A map file that could not be read or saved, in the words of both map
// editors' error boxes: a sentence in the operator's language that names the
// file and says what went wrong (it cannot be opened, is not a regular file,
// is too large, was cut short, is not a map of the kind chosen, cannot be
// created or written), and the untranslated reason (the system's, the
// reader's or the writer's text) for the box's details and the log. GUI thread.
#pragma once

#include "host_api/commands/failure_text.h"
#include "host_api/widgets/atomic_file_save.h"

#include <QString>

#include <cstdint>
#include <string>

class QWidget;

namespace vemo::system::util {
class Logger;
}

namespace vemo::kairon::pilot_deck {

enum class MapFileKind { composite, multiFloor, text, image };

// A sentence and the one that says why, as the language joins them.
QString joinedSentences(const QString& sentence, const QString& why);

// The whole file into bytes; false with the failure when it cannot be opened,
// is no regular file, holds more than limit bytes or is cut short.
bool readMapFileBytes(const QString& path, std::uint64_t limit, std::string& bytes, FailureText& failure);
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

// "Could not save the map file m.png.", then why: the file cannot be created, or not written to its end.
FailureText saveFailure(const QString& path, FileSave outcome, const QString& reason);
// The same with a reason of our own (a translated sentence) in place of the outcome's.
FailureText saveFailure(const QString& path, const QString& why, const QString& reason);
// The writer's text, then the system's reason when there is one ("failed to
// open output file: No such file or directory"), for the details; a missing
// folder or a folder in the file's place is said in the sentence.
FailureText compositeSaveFailure(const QString& path, const std::string& writerText, int code);

// "Loading /maps/m.krmap failed: Area section not found." (action "Loading" or "Saving").
void logMapFileFailure(const system::util::Logger& log, const char* action, const QString& path,
                       const FailureText& failure);
// The critical box titled title: the sentence, with the path and the reason as details when there is one.
void showMapFileFailure(QWidget* parent, const QString& title, const QString& path, const FailureText& failure);

} // namespace vemo::kairon::pilot_deck
