/*
 * Turns a JSON value into HTML text while following the matching comparison tree.
 * renderComparedSide() picks between plain escaped text and renderValue(), which recurses through
 * arrays and objects and builds each entry in a string of its own. nodeOf() finds the entry's code
 * and colourize() wraps the finished string. Document text reaches the output through
 * appendEscaped(), while the tags are added outside it.
 */
#include "vexel_cfg_tool/compare/config_compare_html.h"

#include "vexel_cfg_tool/compare/config_compare.h"

#include "system/util/json_text.h"

namespace vemo::kairon::pilot_deck {
namespace {

void appendIndent(QString& output, int count)
{
    for (int i = 0; i < count; ++i)
        output += QLatin1String("&nbsp;");
}

// The JSON text of a value as the styled writer gives it, without its final line feed.
std::string jsonText(const Json::Value& value)
{
    std::string text = system::util::styledJsonText(value);
    text.pop_back();
    return text;
}

void appendEscaped(QString& output, const QString& text)
{
    // One pass over the source, so the ampersand of an entity just written is not escaped a second
    // time.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': output += QLatin1String("&amp;"); break;
        case '>': output += QLatin1String("&gt;"); break;
        case '<': output += QLatin1String("&lt;"); break;
        case '"': output += QLatin1String("&quot;"); break;
        case '\'': output += QLatin1String("&#39;"); break;
        case ' ': output += QLatin1String("&nbsp;"); break;
        case '\n':
        case '\r': output += QLatin1String("<br>"); break;
        default: output += c;
        }
    }
}

void appendPlain(QString& output, const Json::Value& value)
{
    appendEscaped(output, QString::fromStdString(jsonText(value)));
}

void colourize(const Json::Value& node, bool isLeft, QString& line)
{
    // An object or array node carries its codes further down and a null node has none, so the line
    // stays as it is.
    if (!node.isInt())
        return;
    // On the left side code 2 is green and 1 red; 0 and 3 leave the text uncoloured.
    const int own = isLeft ? configOnlyLeft : configOnlyRight;
    const char* colour = node.asInt() == own ? "green" : node.asInt() == configDiffers ? "red" : nullptr;
    if (colour)
        line = QString("<font color=") + colour + ">" + line + "</font>";
}

// The comparison node of a member or element, or null.
const Json::Value& nodeOf(const Json::Value& comparison, const std::string& name)
{
    // Static, so that the returned reference outlives the call. It is used when the comparison
    // stopped early or one code covers a whole subtree: {"a": {"b": 1}} against {} compares to
    // {"a": 2}, so b finds no node, yet turns green inside a's wrapped line.
    static const Json::Value none;
    return comparison.isObject() && comparison.isMember(name) ? comparison[name] : none;
}

const Json::Value& nodeOf(const Json::Value& comparison, Json::ArrayIndex index)
{
    static const Json::Value none;
    return comparison.isArray() && index < comparison.size() ? comparison[index] : none;
}

// level counts indent steps of three blanks. An object puts its members at 3 * level and its
// closing brace one step back: from level 1 the root's members get 3 blanks and its brace none.
void renderValue(const Json::Value& comparison, const Json::Value& value, bool isLeft, QString& output, int level)
{
    if (value.isArray()) {
        if (value.empty()) {
            output += "[]";
            return;
        }
        output += "[<br>";
        const int inner = level + 1;
        for (Json::ArrayIndex index = 0; index < value.size(); ++index) {
            if (value[index].isObject())
                appendIndent(output, 3 * inner);
            const Json::Value& node = nodeOf(comparison, index);
            QString line;
            // An element object opens at 3 * inner; with inner + 1 its closing brace lands on the
            // same column.
            renderValue(node, value[index], isLeft, line, inner + 1);
            if (index + 1 < value.size())
                line += ",";
            colourize(node, isLeft, line);
            output += line + "<br>";
        }
        appendIndent(output, 3 * level);
        output += ']';
    } else if (value.isObject()) {
        output += "{<br>";
        const auto names = value.getMemberNames();
        for (std::size_t index = 0; index < names.size(); ++index) {
            appendIndent(output, 3 * level);
            const Json::Value& member = value[names[index]];
            const Json::Value& node = nodeOf(comparison, names[index]);
            QString line = QLatin1String("&quot;");
            appendEscaped(line, QString::fromStdString(names[index]));
            line += QLatin1String("&quot;&nbsp;:&nbsp;");
            // An object goes one level deeper so that its brace closes under its name; an array
            // keeps the level because it closes at 3 * level itself.
            renderValue(node, member, isLeft, line, member.isObject() ? level + 1 : level);
            if (index + 1 < names.size())
                line += ",";
            colourize(node, isLeft, line);
            output += line + "<br>";
        }
        appendIndent(output, 3 * level - 3);
        output += '}';
    } else {
        appendPlain(output, value);
    }
}

} // namespace

QString escapeHtml(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    appendEscaped(escaped, text);
    return escaped;
}

QString renderComparedSide(const Json::Value& comparison, const Json::Value& value, bool isLeft)
{
    QString output;
    if (!comparison.isObject()) {
        appendPlain(output, value);
        return output;
    }
    renderValue(comparison, value, isLeft, output, 1);
    return output;
}

} // namespace vemo::kairon::pilot_deck
