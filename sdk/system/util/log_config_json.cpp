/*
 * Converts the log configuration between JSON and its structs, in both directions. The parsers
 * build on each other: the shared filter fields are read first, then an entry's own fields from
 * the same JSON object, and the whole configuration combines these per section. The writers mirror
 * that nesting and use the same keys. Bad input makes a parser return false, whereas a level that
 * has no word makes a writer throw.
 */
#include "system/util/log_config_json.h"

#include "system/config/config_parsers.h"
#include "system/config/config_writers.h"

#include <array>
#include <stdexcept>

namespace vemo::system::util {
namespace {

using namespace vemo::system::config;
using Strings = std::vector<std::string>;

// Indexed by the numeric value of LogLevel when reading and when writing, so the order must follow
// the enum.
constexpr std::array<const char*, 5> kConfigLevelWords = {"debug", "info", "warn", "error", "fatal"};

// Wraps the parser of one entry as a parser of a whole array, the form parseConfigFieldWith needs
// for a list.
template <typename Entry>
struct EntryListParser {
    bool (*entry)(const Json::Value&, Entry&);
    bool operator()(const Json::Value& node, std::vector<Entry>& out) const
    {
        return parseConfigArrayWith(entry, node, out);
    }
};

} // namespace

bool parseLogLevel(const Json::Value& node, LogLevel& out)
{
    if (!node.isString())
        return false;
    const std::string word = node.asString();
    for (std::size_t i = 0; i < kConfigLevelWords.size(); ++i) {
        // The match is exact: "Info" or "warning" fails and leaves out unchanged.
        if (word == kConfigLevelWords[i]) {
            out = static_cast<LogLevel>(i);
            return true;
        }
    }
    return false;
}

bool parseGlobalLogConfig(const Json::Value& node, LogAppenderConfig& out)
{
    // The chain stops at the first field that fails, so after false, out may hold a mix of new and
    // old values.
    return parseConfigFieldWith(parseLogLevel, "logLevel", node, out.logLevel, LOG_LEVEL_INFO)
           && parseConfigField("excludeLogSources", node, out.excludeLogSources, Strings{})
           && parseConfigField("includeLogSources", node, out.includeLogSources, Strings{});
}

bool parseFileLogAppenderConfig(const Json::Value& node, FileLogAppenderConfig& out)
{
    return parseGlobalLogConfig(node, out) && parseConfigField("filename", node, out.filename)
           && parseConfigField("append", node, out.append, true)
           && parseConfigField("max_file_size_MB", node, out.maxFileSizeMB, uint16_t{1})
           && parseConfigField("max_backup_index", node, out.maxBackupIndex, uint16_t{5})
           && parseConfigField("encrypt", node, out.encrypt, false);
}

bool parseDiagnosisPublisherConfig(const Json::Value& node, DiagnosisPublisherConfig& out)
{
    return parseGlobalLogConfig(node, out) && parseConfigField("topic", node, out.topic);
}

bool parseLogConfig(const Json::Value& node, LogConfig& out)
{
    return parseConfigFieldWith(parseGlobalLogConfig, "global", node, out.global)
           && parseConfigFieldWith(parseGlobalLogConfig, "console", node, out.console)
           && parseConfigFieldWith(EntryListParser<FileLogAppenderConfig>{parseFileLogAppenderConfig}, "files", node,
                                   out.files)
           && parseConfigFieldWith(EntryListParser<DiagnosisPublisherConfig>{parseDiagnosisPublisherConfig},
                                   "diagnosis_publishers", node, out.diagnosisPublishers);
}

Json::Value logLevelToConfigJson(LogLevel level)
{
    // Checked before the lookup, since a value cast from an arbitrary number would index outside
    // the table.
    if (level < LOG_LEVEL_DEBUG || level > LOG_LEVEL_FATAL)
        throw std::invalid_argument("invalid log level");
    return Json::Value(kConfigLevelWords[static_cast<std::size_t>(level)]);
}

Json::Value toConfigJson(const LogAppenderConfig& config)
{
    Json::Value node(Json::objectValue);
    node["logLevel"] = logLevelToConfigJson(config.logLevel);
    setConfigChild("excludeLogSources", config.excludeLogSources, node);
    setConfigChild("includeLogSources", config.includeLogSources, node);
    return node;
}

Json::Value toConfigJson(const FileLogAppenderConfig& config)
{
    // The cast selects the base overload; without it this function would call itself without end.
    Json::Value node = toConfigJson(static_cast<const LogAppenderConfig&>(config));
    setConfigChild("filename", config.filename, node);
    setConfigChild("append", config.append, node);
    setConfigChild("max_file_size_MB", config.maxFileSizeMB, node);
    setConfigChild("max_backup_index", config.maxBackupIndex, node);
    setConfigChild("encrypt", config.encrypt, node);
    return node;
}

Json::Value toConfigJson(const DiagnosisPublisherConfig& config)
{
    Json::Value node = toConfigJson(static_cast<const LogAppenderConfig&>(config));
    setConfigChild("topic", config.topic, node);
    return node;
}

Json::Value toConfigJson(const LogConfig& config)
{
    Json::Value node(Json::objectValue);
    node["global"] = toConfigJson(config.global);
    node["console"] = toConfigJson(config.console);
    // The full name is needed: the toConfigJson overloads of this namespace hide the one for
    // vectors that the using directive brings in.
    node["files"] = vemo::system::config::toConfigJson(config.files);
    node["diagnosis_publishers"] = vemo::system::config::toConfigJson(config.diagnosisPublishers);
    return node;
}

} // namespace vemo::system::util
