// The guard over the words an operator reads when something fails: every box
// the scripted prompt runner is asked for and every failure label must read
// in translated texts. A title, a main text or a label's sentence passes when
// it is a text that passed through translation with a finished Chinese entry
// in its context, a translated template whose %N arguments are such texts or
// data (file names, addresses, numbers, ids), or lines of those. It fails on a
// text that never passed through translation, one translated in a context with
// no finished entry, and raw text (an exception's what(), a reader's, parser's
// or system's message: a run of English words no translation gave). Under a
// real Chinese translator only Chinese translations pass. Watched: the scripted
// prompt runner, the fake main service's boxes asked from workers and its
// progress failures, and showFailureLabel (which the real progress panel's
// failure goes through). A label painted red whose text showFailureLabel did
// not give it is reported too: a failure set with setText.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck::test {

class FailureLabelWatch;
class RecordingTranslator;

// Why the part ("title", "text", "failure label") does not read translated,
// naming the text; empty when it does.
QString untranslatedText(const QString& part, const QString& text);

// Checks a box's title and main text; the installed guard reports what is wrong. Any thread.
void checkShownBox(const QString& title, const QString& text);

// Checks a progress panel's failure text, as checkShownBox does a box. Any thread.
void checkProgressFailure(const QString& text);

// Installed for a test program's length by its main: the recording translator
// over the source tree's catalogs, the failure labels watched (also as
// painted, in this application and each one made later), and report
// called with what is wrong (the main fails the running test with it).
class TranslationGuard {
public:
    TranslationGuard(const QString& sourceFolder, std::function<void(const std::string&)> report);
    ~TranslationGuard();
    TranslationGuard(const TranslationGuard&) = delete;
    TranslationGuard& operator=(const TranslationGuard&) = delete;

private:
    std::unique_ptr<RecordingTranslator> translator_;
    std::unique_ptr<FailureLabelWatch> labelWatch_;
};

} // namespace vemo::kairon::pilot_deck::test
