/*
 * Reads the storage's replies and writes the completion document. XML goes through QDomDocument in
 * both directions, so escaping is its job, while header lines are split by hand. The pieces serve
 * one upload in order: the upload id from the initiate reply, an ETag for each stored part, then
 * the document listing them, with isXmlDocument to check the final reply.
 */
#include "cloud/oss_reply.h"

#include <QByteArray>
#include <QDomDocument>

#include <algorithm>
#include <cctype>

namespace vemo::kairon::pilot_deck {
namespace {

bool parseXml(const std::string& body, QDomDocument& document)
{
    return document.setContent(QByteArray::fromStdString(body));
}

std::string trimmedText(const std::string& text)
{
    const auto notBlank = [](unsigned char c) { return !std::isspace(c); };
    const auto begin = std::find_if(text.begin(), text.end(), notBlank);
    // The backward search stops at begin, so blank text gives begin == end and an empty string
    // rather than a reversed range.
    const auto end = std::find_if(text.rbegin(), std::string::const_reverse_iterator(begin), notBlank).base();
    return std::string(begin, end);
}

} // namespace

OssInitiateReply readOssInitiateReply(const std::string& body)
{
    OssInitiateReply reply;
    QDomDocument document;
    reply.xml = parseXml(body, document);
    if (!reply.xml)
        return reply;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("UploadId")) {
            reply.uploadId = child.text().toStdString();
            break;
        }
    }
    return reply;
}

bool isXmlDocument(const std::string& body)
{
    QDomDocument document;
    return parseXml(body, document);
}

std::string ossETagOf(const std::vector<std::string>& headerLines)
{
    static const std::string name = "etag";
    for (const std::string& line : headerLines) {
        // Splits at the first colon, so further colons stay in the value; a line without one, such
        // as the status line, is passed over.
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string field = trimmedText(line.substr(0, colon));
        std::transform(field.begin(), field.end(), field.begin(), [](unsigned char c) { return std::tolower(c); });
        if (field != name)
            continue;
        std::string value = trimmedText(line.substr(colon + 1));
        // The length test keeps a single quote character from counting as an opening and closing
        // pair, which would make size() - 2 wrap around.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::string ossCompletionDocument(const std::map<int32_t, std::string>& parts)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction("xml", "version=\"1.0\" encoding=\"UTF-8\""));
    QDomElement root = document.createElement("CompleteMultipartUpload");
    document.appendChild(root);
    const auto text = [&](const char* tag, const QString& value) {
        QDomElement element = document.createElement(tag);
        element.appendChild(document.createTextNode(value));
        return element;
    };
    // The map yields ascending numbers whatever order the parts were stored in: 2 comes before 10.
    for (const auto& [number, etag] : parts) {
        QDomElement part = document.createElement("Part");
        part.appendChild(text("PartNumber", QString::number(number)));
        part.appendChild(text("ETag", QString::fromStdString(etag)));
        root.appendChild(part);
    }
    return document.toByteArray(4).toStdString();
}

} // namespace vemo::kairon::pilot_deck
