// What a finished run of the program left in its data folder: the text of its
// one log file and the stored settings, read from data.db with the sqlite3
// command. Test thread.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <chrono>
#include <cstdio>
#include <thread>

namespace vemo::kairon::pilot_deck::test {

// The text of every log file below the folder (empty when there is none).
inline QString logText(const QString& dataFolder)
{
    QString text;
    QDirIterator files(dataFolder + "/log", {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly)) text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// Waits up to the deadline for the log to hold the text; the log worker writes late.
inline bool waitForLog(const QString& dataFolder, const QString& text,
                       std::chrono::milliseconds deadline = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!logText(dataFolder).contains(text)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The stored text of a setting; empty when absent.
// Keys are the tests' own constants.
inline QString storedSetting(const QString& dataFolder, const QString& key)
{
    const QString command = "sqlite3 '" + dataFolder + "/data.db' \"SELECT value FROM pd_config WHERE key = '" + key +
                            "';\"";
    FILE* pipe = popen(command.toUtf8().constData(), "r");
    if (!pipe) return {};
    QByteArray output;
    char buffer[256];
    while (const size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, int(read));
    pclose(pipe);
    return QString::fromUtf8(output).trimmed();
}

} // namespace vemo::kairon::pilot_deck::test
