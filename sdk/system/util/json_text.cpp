#include "system/util/json_text.h"

#include <json/reader.h>
#include <json/writer.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

namespace vemo::system::util {

namespace {

std::unique_ptr<Json::CharReader> newReader(bool keepComments)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = keepComments;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

} // namespace

bool parseJsonText(const char* begin, const char* end, Json::Value& value, std::string* errors,
                   JsonTextOptions options)
{
    // Building a reader costs far more than reading a short value; each parse
    // starts it afresh, also after a throw.
    thread_local const std::unique_ptr<Json::CharReader> plainReader = newReader(false);
    thread_local const std::unique_ptr<Json::CharReader> commentReader = newReader(true);
    if (options.skipByteOrderMark && end - begin > 2 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0)
        begin += 3;
    try {
        return (options.keepComments ? commentReader : plainReader)->parse(begin, end, &value, errors);
    } catch (const Json::Exception& error) {
        if (errors != nullptr)
            *errors = error.what();
        return false;
    }
}

bool parseJsonText(const std::string& text, Json::Value& value, std::string* errors, JsonTextOptions options)
{
    return parseJsonText(text.data(), text.data() + text.size(), value, errors, options);
}

namespace {

void appendRealText(double value, std::string& text)
{
    if (!std::isfinite(value)) {
        // JsonCpp's own words for them: null, 1e+9999, -1e+9999.
        text += Json::valueToString(value);
        return;
    }
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    const std::string_view number(digits, static_cast<size_t>(written.ptr - digits));
    text += number;
    if (number.find_first_of(".e") == std::string_view::npos)
        text += ".0";
}

// A value that holds no other: reals by appendRealText; strings, integers,
// booleans and null exactly as JsonCpp escapes and writes them. JsonCpp's
// text functions skip a stream per value; only a string holding a NUL needs
// the writer's counted form.
void appendScalarText(const Json::Value& value, std::string& text)
{
    switch (value.type()) {
    case Json::nullValue:
        text += "null";
        return;
    case Json::realValue:
        appendRealText(value.asDouble(), text);
        return;
    case Json::intValue:
        text += Json::valueToString(value.asLargestInt());
        return;
    case Json::uintValue:
        text += Json::valueToString(value.asLargestUInt());
        return;
    case Json::booleanValue:
        text += Json::valueToString(value.asBool());
        return;
    case Json::stringValue: {
        const char* begin = nullptr;
        const char* end = nullptr;
        if (value.getString(&begin, &end) && std::memchr(begin, '\0', static_cast<size_t>(end - begin)) == nullptr) {
            text += Json::valueToQuotedString(begin);
            return;
        }
        break;
    }
    default:
        break;
    }
    thread_local const std::unique_ptr<Json::StreamWriter> writer = [] {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        builder["commentStyle"] = "None";
        return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
    }();
    std::ostringstream out;
    writer->write(value, &out);
    text += out.str();
}

void appendCompactText(const Json::Value& value, std::string& text)
{
    switch (value.type()) {
    case Json::arrayValue: {
        text += '[';
        for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
            if (i > 0)
                text += ',';
            appendCompactText(value[i], text);
        }
        text += ']';
        return;
    }
    case Json::objectValue: {
        text += '{';
        bool first = true;
        for (auto member = value.begin(); member != value.end(); ++member) {
            if (!first)
                text += ',';
            first = false;
            appendCompactText(Json::Value(member.name()), text);
            text += ':';
            appendCompactText(*member, text);
        }
        text += '}';
        return;
    }
    default:
        appendScalarText(value, text);
        return;
    }
}

// JsonCpp's StyledWriter rebuilt on appendScalarText: the same indentation,
// line breaks, margin and comment placement, and only the reals differ. An
// array of scalars stays on one line while it is shorter than the margin, so a
// shorter number can keep a row of them together.
class StyledText {
public:
    std::string write(const Json::Value& root)
    {
        writeCommentBefore(root);
        writeValue(root);
        writeCommentsAfter(root);
        document_ += '\n';
        return std::move(document_);
    }

private:
    static constexpr Json::ArrayIndex rightMargin = 74;
    static constexpr size_t indentSize = 3;

    void writeValue(const Json::Value& value)
    {
        if (value.isArray() && !value.empty()) {
            writeArray(value);
        } else if (value.isObject() && !value.empty()) {
            writeObject(value);
        } else if (value.isArray() || value.isObject()) {
            appendText(value.isArray() ? "[]" : "{}");
        } else {
            appendScalarText(value, collecting_ ? elementTexts_.emplace_back() : document_);
        }
    }
    void writeObject(const Json::Value& value)
    {
        const Json::Value::Members names = value.getMemberNames();
        writeIndented("{");
        indent_.append(indentSize, ' ');
        for (auto name = names.begin(); name != names.end(); ++name) {
            const Json::Value& member = value[*name];
            writeCommentBefore(member);
            writeIndented(Json::valueToQuotedString(name->c_str()));
            document_ += " : ";
            writeValue(member);
            if (name + 1 != names.end())
                document_ += ',';
            writeCommentsAfter(member);
        }
        indent_.resize(indent_.size() - indentSize);
        writeIndented("}");
    }
    void writeArray(const Json::Value& value)
    {
        const Json::ArrayIndex size = value.size();
        if (!needsOneLineEach(value)) {
            document_ += "[ ";
            for (Json::ArrayIndex i = 0; i < size; ++i)
                document_ += (i > 0 ? ", " : "") + elementTexts_[i];
            document_ += " ]";
            return;
        }
        const bool written = !elementTexts_.empty();
        writeIndented("[");
        indent_.append(indentSize, ' ');
        for (Json::ArrayIndex i = 0; i < size; ++i) {
            writeCommentBefore(value[i]);
            if (written) {
                writeIndented(elementTexts_[i]);
            } else {
                writeIndent();
                writeValue(value[i]);
            }
            if (i + 1 != size)
                document_ += ',';
            writeCommentsAfter(value[i]);
        }
        indent_.resize(indent_.size() - indentSize);
        writeIndented("]");
    }
    // Large arrays, arrays holding a filled array or object, arrays with
    // comments and arrays as long as the margin take a line per element. When
    // the answer needed the elements' texts, they are kept for the writing.
    bool needsOneLineEach(const Json::Value& value)
    {
        const Json::ArrayIndex size = value.size();
        elementTexts_.clear();
        if (size * 3 >= rightMargin)
            return true;
        for (const Json::Value& element : value) {
            if ((element.isArray() || element.isObject()) && !element.empty())
                return true;
        }
        collecting_ = true;
        bool commented = false;
        Json::ArrayIndex length = 4 + (size - 1) * 2;  // "[ ", ", " between, " ]"
        for (const Json::Value& element : value) {
            commented = commented || hasComment(element);
            writeValue(element);
            length += static_cast<Json::ArrayIndex>(elementTexts_.back().size());
        }
        collecting_ = false;
        return commented || length >= rightMargin;
    }
    // To the text, or while an array's elements are measured, as the next element's text.
    void appendText(const char* text)
    {
        if (collecting_)
            elementTexts_.emplace_back(text);
        else
            document_ += text;
    }
    // A new line at the current indentation, unless the text already ends in
    // one's blanks or after " : ".
    void writeIndent()
    {
        if (!document_.empty() && document_.back() == ' ')
            return;
        if (!document_.empty() && document_.back() != '\n')
            document_ += '\n';
        document_ += indent_;
    }
    void writeIndented(const std::string& text)
    {
        writeIndent();
        document_ += text;
    }
    void writeCommentBefore(const Json::Value& value)
    {
        if (!value.hasComment(Json::commentBefore))
            return;
        document_ += '\n';
        writeIndent();
        const std::string comment = value.getComment(Json::commentBefore);
        for (size_t i = 0; i < comment.size(); ++i) {
            document_ += comment[i];
            if (comment[i] == '\n' && i + 1 < comment.size() && comment[i + 1] == '/')
                writeIndent();
        }
        document_ += '\n';
    }
    void writeCommentsAfter(const Json::Value& value)
    {
        if (value.hasComment(Json::commentAfterOnSameLine))
            document_ += " " + value.getComment(Json::commentAfterOnSameLine);
        if (value.hasComment(Json::commentAfter))
            document_ += "\n" + value.getComment(Json::commentAfter) + "\n";
    }
    static bool hasComment(const Json::Value& value)
    {
        return value.hasComment(Json::commentBefore) || value.hasComment(Json::commentAfterOnSameLine) ||
               value.hasComment(Json::commentAfter);
    }

    std::string document_;
    std::string indent_;
    std::vector<std::string> elementTexts_;
    bool collecting_ = false;
};

} // namespace

std::string compactJsonText(const Json::Value& value)
{
    std::string text;
    appendCompactText(value, text);
    return text;
}

std::string styledJsonText(const Json::Value& value)
{
    return StyledText().write(value);
}

} // namespace vemo::system::util
