// The export of an encoded configuration for firmware builds: a C source file
// declaring the bytes as kairon_config with kairon_config_size, after a
// comment that shows the document as styled JSON, and a ".bin" file holding
// exactly the same bytes. Both are written whole or not at all: a failed write
// leaves the earlier file as it was. GUI thread.
#pragma once

#include <QString>

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

// The whole C text, line ends "\n". Every "*/" of the styled document becomes
// "*\/" (a JSON escape, so the comment still reads as the document), so texts
// from a robot or a file can never close the comment and reach the compiler.
std::string composeConfigCSource(const Json::Value& document, const std::vector<uint8_t>& encoded);
// False when the file could not be opened or written completely.
bool writeConfigCSource(const QString& path, const Json::Value& document, const std::vector<uint8_t>& encoded);
// The C file's full name with ".bin" appended: "config.c" gives "config.c.bin".
QString configBinaryPath(const QString& cSourcePath);
// The raw bytes. On failure error holds "failed to open .bin file" or
// "failed to save .bin file", and reason the system's, when given.
bool writeConfigBinaryFile(QString& error, const QString& path, const std::vector<uint8_t>& encoded,
                           QString* reason = nullptr);

} // namespace vemo::kairon::pilot_deck
