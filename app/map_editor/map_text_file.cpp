/*
 * Writes a grid's known area as text and parses such text back. formatMapText appends the header,
 * then fills the cell block from a table of ready entries. parseMapText takes header lines off a
 * shrinking view, checks the sizes, then walks the remaining bytes entry by entry. It fills a
 * local grid and moves it out only after the last check. The number helpers do not consult the
 * process locale, so a decimal comma setting changes neither direction.
 */
#include "map_editor/map_text_file.h"

#include "controller/grid_map/area_cells.h"
#include "host_api/controller/grid_map/map_manager.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace vemo::kairon::pilot_deck {

namespace {

// fgets of a 200-byte buffer: a longer line comes in pieces.
constexpr size_t linePiece = 199;

// The longest finite float has 39 digits before the point; with a sign, the point and four
// decimals that makes 45 characters, so the buffer is large enough and the result needs no check.
void appendFixed(std::string& out, float value)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<double>(value),
                                      std::chars_format::fixed, 4);
    out.append(buffer.data(), result.ptr);
}

void appendUnsigned(std::string& out, uint32_t value)
{
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

// "%d, " of one cell value: at most "-128, ".
struct CellText {
    std::array<char, 6> chars{};
    size_t length = 0;
};

// Of every cell value, built once.
const std::array<CellText, 256>& cellTexts()
{
    static const std::array<CellText, 256> texts = [] {
        std::array<CellText, 256> out;
        // The counter is an int because an int8_t could not pass 127 to end the loop. Each value
        // lands at value + 128: -128 at 0, 0 at 128, 127 at 255.
        for (int value = -128; value <= 127; ++value) {
            const std::string text = std::to_string(value) + ", ";
            auto& entry = out[static_cast<size_t>(value + 128)];
            std::memcpy(entry.chars.data(), text.data(), text.size());
            entry.length = text.size();
        }
        return out;
    }();
    return texts;
}

bool isTrimmed(char c)
{
    return c == ' ' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
    return text;
}

// Keeps empty pieces: "a," gives two and an empty text gives one, so a caller may take front()
// unchecked. The pieces are views into text and must not outlive its buffer.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> out;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// atof in the C locale: leading white space, the longest number prefix, 0 for none.
float numberOf(std::string_view text)
{
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    // from_chars refuses a leading plus sign, which atof accepts.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) return std::signbit(value) ? -HUGE_VALF : HUGE_VALF;
    return static_cast<float>(value);
}

// strtoul into 64 bits, saturating; a minus sign gives a size no grid takes.
uint64_t countOf(std::string_view text)
{
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    uint64_t value = 0;
    bool digits = false;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        digits = true;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, so nothing wraps: 1844674407370955161 followed by 5 gives
        // exactly the 64-bit maximum, followed by 6 it saturates, and a saturated value stays
        // there.
        value = value > (UINT64_MAX - digit) / 10 ? UINT64_MAX : value * 10 + digit;
    }
    // "-5" becomes the maximum, which the cell cap in parseMapText refuses; "-0" stays 0 and is
    // refused there as an empty map.
    return digits && negative && value != 0 ? UINT64_MAX : value;
}

// atoi of [p, end) cut to its low 8 bits: the digits are summed modulo 256.
int8_t cellOf(const char* p, const char* end)
{
    while (p < end && isSpace(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    uint32_t value = 0;
    // Masking after each digit keeps long numbers from overflowing: 300 goes 3, 30, 44. For -128
    // the digits give 128, and 256 - 128 is 128 again, which read as int8_t is -128.
    for (; p < end && *p >= '0' && *p <= '9'; ++p) value = (value * 10 + static_cast<uint32_t>(*p - '0')) & 0xFFu;
    if (negative) value = (0x100u - value) & 0xFFu;
    return static_cast<int8_t>(static_cast<uint8_t>(value));
}

bool endsEntry(char c)
{
    return c == ',' || c == '\n' || c == '\r';
}

// The next header line: up to a line end (CR, LF or CR LF, taken along) or linePiece characters.
std::string_view nextLine(std::string_view& rest)
{
    size_t length = 0;
    while (length < rest.size() && length < linePiece && rest[length] != '\n' && rest[length] != '\r') ++length;
    size_t taken = length;
    // A piece cut at linePiece leaves what follows, even a bare line end, to the next call. A line
    // of exactly 199 characters is therefore followed by an empty one.
    if (taken < rest.size() && length < linePiece) {
        if (rest[taken] == '\r' && taken + 1 < rest.size() && rest[taken + 1] == '\n')
            taken += 2;
        else if (rest[taken] == '\r' || rest[taken] == '\n')
            ++taken;
    }
    const std::string_view line = rest.substr(0, length);
    rest.remove_prefix(taken);
    return line;
}

} // namespace

std::string formatMapText(const robot_platforms::kairon::data::MapManager& grid)
{
    const auto known = grid.getWholeArea();
    const auto resolution = grid.getResolution();
    const auto buffer = grid.getBufferArea();
    const auto dimension = grid.getDimension();
    const float rx = resolution.x();
    const float ry = resolution.y();
    const AreaCells area = areaCellsOf(known, core::Vector2f(buffer.x, buffer.y), resolution);
    const int64_t columns = area.columns;
    const int64_t rows = area.rows;
    const int64_t c0 = area.firstColumn;
    const int64_t r0 = area.firstRow;

    std::string out = "# KAIRON MAP FILE\nVersion: 1\nArea: ";
    appendFixed(out, known.x);
    out += ", ";
    appendFixed(out, known.y);
    out += ", ";
    appendFixed(out, known.width);
    out += ", ";
    appendFixed(out, known.height);
    out += "\nCell Resolution: ";
    appendFixed(out, rx);
    out += ", ";
    appendFixed(out, ry);
    out += "\nCell Dimension: ";
    appendUnsigned(out, static_cast<uint32_t>(columns));
    out += ", ";
    appendUnsigned(out, static_cast<uint32_t>(rows));
    out += "\nData Begin:\n";

    const int8_t* cells = grid.getData();
    // Rows lie a full buffer width apart, not the known area's width, so a cell is found at r *
    // stride + c.
    const int64_t stride = dimension.x();
    const int64_t bufferRows = dimension.y();
    const auto& texts = cellTexts();
    size_t used = out.size();
    // Room for the longest entries; cut to what was written at the end.
    out.resize(used + static_cast<size_t>(rows) * (static_cast<size_t>(columns) * 6 + 1));
    char* const text = out.data();
    for (int64_t r = r0; r < r0 + rows; ++r) {
        for (int64_t c = c0; c < c0 + columns; ++c) {
            // The known area lies inside the buffer; a cell outside it reads unknown.
            const bool inside = cells != nullptr && r >= 0 && r < bufferRows && c >= 0 && c < stride;
            const auto& entry = texts[static_cast<size_t>((inside ? cells[r * stride + c] : int8_t{0}) + 128)];
            // All six bytes are copied whatever the entry's length, and used advances by the
            // length alone, so the next write covers the surplus: "0, " moves it by 3. Six bytes
            // of room per cell keep even the last copy inside the string.
            std::memcpy(text + used, entry.chars.data(), entry.chars.size());
            used += entry.length;
        }
        text[used++] = '\n';
    }
    out.resize(used);
    return out;
}

const char* parseMapText(const char* data, size_t size, MapTextGrid& out, bool& cellsEndEarly)
{
    cellsEndEarly = false;
    std::string_view rest(data, size);
    MapTextGrid grid;
    bool areaFound = false;
    bool resolutionFound = false;
    float ry = 0;
    while (!rest.empty()) {
        const std::string_view line = trimmed(nextLine(rest));
        if (!line.empty() && line.front() == '#') continue;
        // A blank line in the header ends the parse, whereas a comment line is skipped.
        if (line.empty()) return QT_TRANSLATE_NOOP("NrvnMapEditorForm", "Unrecognized map format.");
        std::vector<std::string_view> tokens = split(line, ':');
        for (auto& token : tokens) token = trimmed(token);
        const std::string_view key = tokens.front();
        // Tested before the token count, so the marker works with or without its colon. From here
        // rest holds only cells; if the marker never comes, the loop uses up the text and no cells
        // remain.
        if (key == "Data Begin") break;
        // Lines without a colon are passed over, as are keys not handled below, such as Version. A
        // known key with too few values is ignored too, so a short Area line ends in "Area section
        // not found."
        if (tokens.size() < 2) continue;
        const auto values = split(tokens[1], ',');
        if (key == "Area" && values.size() >= 4) {
            grid.x = numberOf(values[0]);
            grid.y = numberOf(values[1]);
            grid.width = numberOf(values[2]);
            grid.height = numberOf(values[3]);
            areaFound = true;
        } else if (key == "Cell Resolution" && values.size() >= 2) {
            grid.resolution = numberOf(values[0]);
            ry = numberOf(values[1]);
            resolutionFound = true;
        } else if (key == "Cell Dimension" && values.size() >= 2) {
            grid.columns = countOf(values[0]);
            grid.rows = countOf(values[1]);
        }
    }
    if (!areaFound) return QT_TRANSLATE_NOOP("NrvnMapEditorForm", "Area section not found.");
    if (!resolutionFound) return QT_TRANSLATE_NOOP("NrvnMapEditorForm", "Cell Resolution.");
    // Both sizes are compared exactly, as floats. A NaN is refused here already, because it
    // differs even from itself.
    if (grid.resolution != ry)
        return QT_TRANSLATE_NOOP("NrvnMapEditorForm", "The grid cell must have the identical width and height.\n");
    // Must precede the cap test, which divides by columns. It also catches a header without a
    // usable Cell Dimension line, since both counts start at 0.
    if (grid.columns == 0 || grid.rows == 0) return QT_TRANSLATE_NOOP("NrvnMapEditorForm", "the map is empty\n");
    // Checked before any cell is kept: the product neither wraps nor passes the cap.
    if (grid.columns > maxMapTextCells || grid.rows > maxMapTextCells / grid.columns)
        return QT_TRANSLATE_NOOP("NrvnMapEditorForm", "Inconsistent map data.");
    const uint64_t expected = grid.columns * grid.rows;
    // A grid cannot stand at a position or with a cell size that is no number.
    if (!std::isfinite(grid.x) || !std::isfinite(grid.y) || !std::isfinite(grid.resolution))
        return QT_TRANSLATE_NOOP("NrvnMapEditorForm", "Inconsistent map data.");
    // An entry takes at least one character and, except for the last, a separator: "1,2,3" has 5
    // bytes, and 5 / 2 + 1 gives 3. Taking the smaller bound keeps a short file that claims a huge
    // grid from reserving memory for it.
    grid.cells.reserve(static_cast<size_t>(std::min<uint64_t>(expected, rest.size() / 2 + 1)));
    // Commas and line ends separate the entries; a last line needs no line end.
    uint64_t count = 0;
    const char* const end = rest.data() + rest.size();
    for (const char* p = rest.data(); p < end;) {
        const char* q = p;
        while (q < end && !endsEntry(*q)) ++q;
        const char* first = p;
        const char* last = q;
        while (first < last && *first == ' ') ++first;
        while (last > first && last[-1] == ' ') --last;
        p = q < end ? q + 1 : end;
        // The ", " closing a row and the two characters of CR LF leave blank pieces that are not
        // cells: "0, 1, " with its line end counts two. Only the total is held against the header,
        // not the length of each row.
        if (first == last) continue;
        if (++count > expected) return QT_TRANSLATE_NOOP("NrvnMapEditorForm", "Inconsistent map data.");
        grid.cells.push_back(cellOf(first, last));
    }
    // A surplus has already returned from the loop, so a difference here means too few cells.
    if (count != expected) {
        cellsEndEarly = true;
        return QT_TRANSLATE_NOOP("NrvnMapEditorForm", "Inconsistent map data.");
    }
    out = std::move(grid);
    return nullptr;
}

} // namespace vemo::kairon::pilot_deck
