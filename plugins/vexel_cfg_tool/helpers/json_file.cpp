/*
 * Reads and writes whole JSON files, and reads plain text files. A JSON read fetches the bytes,
 * rejects empty content, parses into a temporary and hands that over only on success. Each failure
 * goes through one helper that sets the text and the kind together, and exceptions are turned into
 * such failures as well.
 */
#include "vexel_cfg_tool/helpers/json_file.h"

#include "system/detail/exception_base.h"
#include "system/util/file_helpers.h"
#include "system/util/json_text.h"
#include "host_api/widgets/atomic_file_save.h"

#include <QFile>
#include <QTextStream>

#include <exception>

namespace vemo::kairon::pilot_deck {
namespace {

// Returns false so that a caller can report and leave in one statement. The kind is optional, the
// text is not.
bool fail(QString& error, JsonFileProblem* problem, JsonFileProblem kind, const QString& text)
{
    error = text;
    if (problem != nullptr)
        *problem = kind;
    return false;
}

// Keeps apart the kinds that readError words alike: notAFile and tooLarge share one text, so a
// caller can tell them apart only by this value.
JsonFileProblem problemOf(system::util::FileRead read)
{
    switch (read) {
    case system::util::FileRead::notAFile:
        return JsonFileProblem::notAFile;
    case system::util::FileRead::tooLarge:
        return JsonFileProblem::tooLarge;
    case system::util::FileRead::shortRead:
        return JsonFileProblem::cutShort;
    default:
        return JsonFileProblem::cannotOpen;
    }
}

// A file refused by its type or size is one that could not be opened.
QString readError(system::util::FileRead read)
{
    return read == system::util::FileRead::shortRead ? QString::fromUtf8(system::util::fileReadError(read))
                                                      : QStringLiteral("failed to open file");
}

std::string jsonText(const Json::Value& value, bool compact)
{
    if (!compact)
        return system::util::styledJsonText(value);
    // The compact text gets its line end here, while the styled text is passed on as the library
    // makes it.
    return system::util::compactJsonText(value) + "\n";
}

// A resource is compiled in and read as it is; files come from users and
// plug-in folders and are bounded.
system::util::FileRead readJsonBytes(const QString& path, std::string& bytes)
{
    // A leading colon marks a Qt resource path, which only QFile can open; other paths take the
    // bounded reader.
    if (!path.startsWith(QLatin1Char(':')))
        return system::util::readFileUpTo(QFile::encodeName(path).toStdString(), maxJsonFileBytes, bytes);
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly))
        return system::util::FileRead::cannotOpen;
    bytes = resource.readAll().toStdString();
    return system::util::FileRead::read;
}

} // namespace

bool readJsonFile(QString& error, Json::Value& out, const QString& path, JsonFileProblem* problem)
{
    try {
        std::string bytes;
        const auto read = readJsonBytes(path, bytes);
        if (read != system::util::FileRead::read)
            return fail(error, problem, problemOf(read), readError(read));
        // Checked before parsing, so that an empty file gets its own kind instead of a parser
        // message.
        if (bytes.empty())
            return fail(error, problem, JsonFileProblem::empty, QStringLiteral("file content is empty"));
        std::string messages;
        // Parsing into a local value keeps out unchanged when the text is malformed or the parser
        // throws.
        Json::Value parsed;
        if (!system::util::parseJsonText(bytes, parsed, &messages, {/*keepComments=*/true, /*skipByteOrderMark=*/true}))
            return fail(error, problem, JsonFileProblem::notJson, QString::fromStdString(messages));
        out.swap(parsed);
        return true;
    } catch (const system::detail::ExceptionBase& e) {
        return fail(error, problem, JsonFileProblem::raised, QString::fromStdString(e.message()));
    } catch (const std::exception& e) {
        return fail(error, problem, JsonFileProblem::raised, QString::fromUtf8(e.what()));
    } catch (...) {
        return fail(error, problem, JsonFileProblem::raised, QStringLiteral("unknown exception"));
    }
}

bool writeJsonFile(const QString& path, const Json::Value& value, bool compact, QString* reason)
{
    // Every outcome other than saved counts as failure.
    return saveFileAtomically(path, jsonText(value, compact), reason) == FileSave::saved;
}

bool readTextFile(QString& text, const QString& path)
{
    QFile file(path);
    // Text mode turns "\r\n" into "\n" while reading. Unlike the JSON reader, this one sets no
    // size limit.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        text.clear();
        return false;
    }
    QTextStream stream(&file);
    text = stream.readAll();
    return true;
}

} // namespace vemo::kairon::pilot_deck
