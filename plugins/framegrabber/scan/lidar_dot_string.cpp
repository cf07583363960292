/*
 * Converts scan points to text and back. formatDots writes into one buffer sized for the longest
 * case and makes the string from the part it used. parseDots tries a strict one-pass reader on
 * each part and falls back to splitting at commas when that fails. The number functions ignore the
 * locale, so the decimal separator stays a point and cannot clash with the field comma.
 */
#include "framegrabber/scan/lidar_dot_string.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vemo::kairon::pilot_deck {

namespace {

// Longest "%g" of a float at six digits ("-1.23457e+38") and of a byte.
constexpr size_t numberRoom = 16;
// Two numbers, three quality digits and two commas make 37 bytes. The ";" between points fits into
// the spare room, since the longest float takes 12 of its 16 bytes.
constexpr size_t pointRoom = 2 * numberRoom + 3 + 2;

char* putNumber(char* out, char* end, float value)
{
    // General format drops trailing zeros and turns to an exponent for large values: 1000 gives
    // "1000", 1234567 gives "1.23457e+06".
    return std::to_chars(out, end, static_cast<double>(value), std::chars_format::general, 6).ptr;
}

float floatField(const char* begin, const char* end)
{
    float value = 0;
    const auto result = std::from_chars(begin, end, value);
    // The number must fill the whole field: "12x", " 12" and an empty field all read 0.
    if (result.ec != std::errc() || result.ptr != end) return 0;
    return value;
}

uint8_t qualityField(const char* begin, const char* end)
{
    unsigned long value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end) return 0;
    // 300 reads 44, its low 8 bits; "-1" and "47.5" were already turned into 0 above.
    return static_cast<uint8_t>(value & 0xFF);
}

// The common part "angle,distance,quality" read in one pass; false (nothing
// read) when the part is anything else, for the field-by-field path.
bool readWellFormed(const char* begin, const char* partEnd, LidarScanPoint& point)
{
    auto angle = std::from_chars(begin, partEnd, point.angle);
    if (angle.ec != std::errc() || angle.ptr == partEnd || *angle.ptr != ',') return false;
    // If a later field fails, point already holds the angle; parseDots drops it and starts the
    // slow path with a fresh point.
    auto distance = std::from_chars(angle.ptr + 1, partEnd, point.distance);
    if (distance.ec != std::errc() || distance.ptr == partEnd || *distance.ptr != ',') return false;
    unsigned long quality = 0;
    auto read = std::from_chars(distance.ptr + 1, partEnd, quality);
    if (read.ec != std::errc() || read.ptr != partEnd) return false;
    point.quality = static_cast<uint8_t>(quality & 0xFF);
    return true;
}

} // namespace

QString formatDots(const std::vector<LidarScanPoint>& points)
{
    QByteArray text;
    text.resize(static_cast<int>(points.size() * pointRoom));
    char* out = text.data();
    char* const end = out + text.size();
    for (size_t i = 0; i < points.size(); ++i) {
        const LidarScanPoint& point = points[i];
        if (i > 0) *out++ = ';';
        out = putNumber(out, end, point.angle);
        *out++ = ',';
        out = putNumber(out, end, point.distance);
        *out++ = ',';
        out = std::to_chars(out, end, static_cast<unsigned>(point.quality)).ptr;
    }
    return QString::fromLatin1(text.constData(), static_cast<int>(out - text.constData()));
}

std::vector<LidarScanPoint> parseDots(const QString& dots)
{
    std::vector<LidarScanPoint> points;
    if (dots.isEmpty()) return points;
    const QByteArray text = dots.toLatin1();
    const char* part = text.constData();
    const char* const end = part + text.size();
    // One part more than there are separators; skipped parts make this an upper bound.
    points.reserve(static_cast<size_t>(std::count(part, end, ';')) + 1);
    for (bool more = true; more;) {
        const char* partEnd = static_cast<const char*>(std::memchr(part, ';', static_cast<size_t>(end - part)));
        more = partEnd != nullptr;
        // The last part ends with the text. After a trailing ";" it is empty, counts as one field
        // and is skipped.
        if (!more) partEnd = end;
        LidarScanPoint fast;
        if (readWellFormed(part, partEnd, fast)) {
            points.push_back(fast);
            if (more) part = partEnd + 1;
            continue;
        }
        const char* fields[4];
        int count = 0;
        fields[count++] = part;
        // Four starts are enough to tell three fields from too many, and the limit keeps the array
        // from overflowing.
        for (const char* c = part; c < partEnd && count < 4; ++c) {
            if (*c == ',') fields[count++] = c + 1;
        }
        if (count == 3) {
            LidarScanPoint point;
            // The start of the next field less one is the comma that ends this one, so "10.5,,47"
            // gives 10.5, 0 and 47.
            point.angle = floatField(fields[0], fields[1] - 1);
            point.distance = floatField(fields[1], fields[2] - 1);
            point.quality = qualityField(fields[2], partEnd);
            points.push_back(point);
        }
        if (more) part = partEnd + 1;
    }
    return points;
}

} // namespace vemo::kairon::pilot_deck
