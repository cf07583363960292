// The whole log set-up as one record: global filter, console, rotating files and
// diagnosis publishers. Read from JSON by log_config_json.h, applied by
// LogManager::configure. Plain values.
#pragma once

#include "system/util/log_appender_config.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::system::util {

// One "files" entry.
struct FileLogAppenderConfig : LogAppenderConfig {
    std::string filename;
    bool append = true;
    uint16_t maxFileSizeMB = 1;
    uint16_t maxBackupIndex = 5;
    bool encrypt = false;
};

// One "diagnosis_publishers" entry.
struct DiagnosisPublisherConfig : LogAppenderConfig {
    std::string topic;
};

struct LogConfig {
    LogAppenderConfig global;
    LogAppenderConfig console;
    std::vector<FileLogAppenderConfig> files;
    std::vector<DiagnosisPublisherConfig> diagnosisPublishers;
};

} // namespace vemo::system::util
