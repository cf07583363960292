// A failure's words as one line for the tests' tables: "sentence | details",
// the file's path written as %1; empty for no failure.
#pragma once

#include "host_api/commands/failure_text.h"

#include <QDir>

#include <string>

namespace vemo::kairon::pilot_deck::test {

inline std::string failureWords(const FailureText& failure, const QString& path = {})
{
    QString words = failure.details.isEmpty() ? failure.sentence : failure.sentence + " | " + failure.details;
    if (!path.isEmpty())
        words.replace(QDir::toNativeSeparators(path), QStringLiteral("%1"));
    return words.toStdString();
}

} // namespace vemo::kairon::pilot_deck::test
