#include "vexel_cfg_tool/helpers/json_file.h"

#include "system/detail/exception_base.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <exception>
#include <memory>

namespace vemo::kairon::pilot_deck {
namespace {

bool parseJsonBytes(QString& error, Json::Value& out, const QByteArray& bytes)
{
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (bytes.size() > 2 && bytes.startsWith("\xEF\xBB\xBF"))
        begin += 3;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string messages;
    if (reader->parse(begin, end, &out, &messages))
        return true;
    error = QString::fromStdString(messages);
    return false;
}

std::string jsonText(const Json::Value& value, bool compact)
{
    if (!compact)
        return value.toStyledString();
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value) + "\n";
}

// At most limit bytes. The buffer grows with what the device holds: one read of
// the limit would allocate the whole limit for every small file.
QByteArray readUpTo(QIODevice& device, qint64 limit)
{
    constexpr qint64 step = 1024 * 1024;
    QByteArray bytes = device.read(std::min(device.size() + 1, limit));
    while (bytes.size() < limit && (device.isSequential() || !device.atEnd())) {
        const QByteArray more = device.read(std::min(step, limit - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    return bytes;
}

} // namespace

bool readJsonFile(QString& error, Json::Value& out, const QString& path)
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("failed to open file");
            return false;
        }
        if (file.size() > maxJsonFileBytes) {
            error = QStringLiteral("file too large");
            return false;
        }
        const QByteArray bytes = readUpTo(file, maxJsonFileBytes + 1);
        if (bytes.size() > maxJsonFileBytes) {  // grew, or a device without a size
            error = QStringLiteral("file too large");
            return false;
        }
        if (bytes.isEmpty()) {
            error = QStringLiteral("file content is empty");
            return false;
        }
        return parseJsonBytes(error, out, bytes);
    } catch (const system::detail::ExceptionBase& e) {
        error = QString::fromStdString(e.message());
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unknown exception");
    }
    return false;
}

bool writeJsonFile(const QString& path, const Json::Value& value, bool compact)
{
    const std::string text = jsonText(value, compact);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return writeAllAndCommit(file, text.data(), static_cast<qint64>(text.size()));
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

bool writeAllToDevice(QIODevice& device, const char* data, qint64 size)
{
    qint64 written = 0;
    while (written < size) {
        const qint64 n = device.write(data + written, size - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

bool writeAllAndCommit(QSaveFile& file, const char* data, qint64 size)
{
    // A write that fits the buffer fails only at the flush, and commit alone
    // would not notice: it would put the cut file in place of the old one.
    if (!writeAllToDevice(file, data, size) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vemo::kairon::pilot_deck
