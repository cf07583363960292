#include "vexel_cfg_tool/compare/config_compare_html.h"

#include "vexel_cfg_tool/compare/config_compare.h"

namespace vemo::kairon::pilot_deck {
namespace {

QString indent(int count)
{
    return count > 0 ? QString("&nbsp;").repeated(count) : QString();
}

QString plainText(const Json::Value& value)
{
    QString text = escapeHtml(QString::fromStdString(value.toStyledString()));
    if (text.endsWith("<br>"))
        text.chop(4);
    return text;
}

void colourize(const Json::Value& node, bool isLeft, QString& line)
{
    if (!node.isInt())
        return;
    const int own = isLeft ? configOnlyLeft : configOnlyRight;
    const char* colour = node.asInt() == own ? "green" : node.asInt() == configDiffers ? "red" : nullptr;
    if (colour)
        line = QString("<font color=") + colour + ">" + line + "</font>";
}

// The comparison node of a member or element, or null.
const Json::Value& nodeOf(const Json::Value& comparison, const std::string& name)
{
    static const Json::Value none;
    return comparison.isObject() && comparison.isMember(name) ? comparison[name] : none;
}

const Json::Value& nodeOf(const Json::Value& comparison, Json::ArrayIndex index)
{
    static const Json::Value none;
    return comparison.isArray() && index < comparison.size() ? comparison[index] : none;
}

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
                output += indent(3 * inner);
            const Json::Value& node = nodeOf(comparison, index);
            QString line;
            renderValue(node, value[index], isLeft, line, inner + 1);
            if (index + 1 < value.size())
                line += ",";
            colourize(node, isLeft, line);
            output += line + "<br>";
        }
        output += indent(3 * level) + "]";
    } else if (value.isObject()) {
        output += "{<br>";
        const auto names = value.getMemberNames();
        for (std::size_t index = 0; index < names.size(); ++index) {
            output += indent(3 * level);
            const Json::Value& member = value[names[index]];
            const Json::Value& node = nodeOf(comparison, names[index]);
            QString line = "&quot;" + escapeHtml(QString::fromStdString(names[index])) + "&quot;&nbsp;:&nbsp;";
            renderValue(node, member, isLeft, line, member.isObject() ? level + 1 : level);
            if (index + 1 < names.size())
                line += ",";
            colourize(node, isLeft, line);
            output += line + "<br>";
        }
        output += indent(3 * level - 3) + "}";
    } else {
        output += plainText(value);
    }
}

} // namespace

QString escapeHtml(const QString& text)
{
    QString escaped = text;
    escaped.replace("&", "&amp;");
    escaped.replace(">", "&gt;");
    escaped.replace("<", "&lt;");
    escaped.replace("\"", "&quot;");
    escaped.replace("'", "&#39;");
    escaped.replace(" ", "&nbsp;");
    escaped.replace("\n", "<br>");
    escaped.replace("\r", "<br>");
    return escaped;
}

QString renderComparedSide(const Json::Value& comparison, const Json::Value& value, bool isLeft)
{
    if (!comparison.isObject())
        return plainText(value);
    QString output;
    renderValue(comparison, value, isLeft, output, 1);
    return output;
}

} // namespace vemo::kairon::pilot_deck
