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

bool fail(JsonFileFailure& failure, JsonFileProblem problem, const QString& raw)
{
    failure = JsonFileFailure{problem, raw};
    return false;
}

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

bool parseJsonBytes(JsonFileFailure& failure, Json::Value& out, const std::string& bytes)
{
    std::string messages;
    if (system::util::parseJsonText(bytes, out, &messages, {/*keepComments=*/true, /*skipByteOrderMark=*/true}))
        return true;
    return fail(failure, JsonFileProblem::notJson, QString::fromStdString(messages).trimmed());
}

std::string jsonText(const Json::Value& value, bool compact)
{
    if (!compact)
        return system::util::styledJsonText(value);
    return system::util::compactJsonText(value) + "\n";
}

// A resource is compiled in and read as it is; files come from users and
// plug-in folders and are bounded.
system::util::FileRead readJsonBytes(const QString& path, std::string& bytes)
{
    if (!path.startsWith(QLatin1Char(':')))
        return system::util::readFileUpTo(QFile::encodeName(path).toStdString(), maxJsonFileBytes, bytes);
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly))
        return system::util::FileRead::cannotOpen;
    bytes = resource.readAll().toStdString();
    return system::util::FileRead::read;
}

} // namespace

bool readJsonFile(JsonFileFailure& failure, Json::Value& out, const QString& path)
{
    try {
        std::string bytes;
        const auto read = readJsonBytes(path, bytes);
        if (read != system::util::FileRead::read)
            return fail(failure, problemOf(read), QString::fromUtf8(system::util::fileReadError(read)));
        if (bytes.empty())
            return fail(failure, JsonFileProblem::notJson, QStringLiteral("file content is empty"));
        return parseJsonBytes(failure, out, bytes);
    } catch (const system::detail::ExceptionBase& e) {
        return fail(failure, JsonFileProblem::cannotOpen, QString::fromStdString(e.message()));
    } catch (const std::exception& e) {
        return fail(failure, JsonFileProblem::cannotOpen, QString::fromUtf8(e.what()));
    } catch (...) {
        return fail(failure, JsonFileProblem::cannotOpen, QStringLiteral("unknown exception"));
    }
}

bool writeJsonFile(const QString& path, const Json::Value& value, bool compact, QString* reason)
{
    return saveFileAtomically(path, jsonText(value, compact), reason) == FileSave::saved;
}

bool readTextFile(QString& text, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        text.clear();
        return false;
    }
    QTextStream stream(&file);
    text = stream.readAll();
    return true;
}

} // namespace vemo::kairon::pilot_deck
