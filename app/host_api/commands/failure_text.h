// The one place that turns a failure into the words of a box: a sentence in
// the operator's language for its main text, and the failure's own message,
// untranslated, for the box's details and the log. GUI thread.
#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace vemo::kairon::pilot_deck {

// A failure our own code throws for a box: what() is the sentence, already
// translated where it was thrown; the raw text, if any, is for the details.
class TranslatedError : public std::runtime_error {
public:
    explicit TranslatedError(const QString& sentence, std::string details = {});
    const std::string& details() const { return details_; }

private:
    std::string details_;
};

struct FailureText {
    // One for each robot SDK exception class, a TranslatedError's own, or a
    // general one for any other failure.
    QString sentence;
    // The failure's own message, cut to the length boxes show; may be empty.
    QString details;
};

FailureText failureText(const std::exception& error);

} // namespace vemo::kairon::pilot_deck
