#include "engine_bitmap_font.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

namespace pilotdeck::media {
namespace {

// The engine reads its XML as bytes, one character each, and the texts it
// draws are widened byte by byte: printable ASCII is what reaches the font.
constexpr char16_t firstCharacter = 0x20;
constexpr char16_t lastCharacter = 0x7E;

// One character's sprite: the engine moves the pen by underhang, draws the
// sprite's rectangle of the sheet there, then moves on by its width plus
// overhang, which adds up to the character's advance.
struct Glyph {
    char16_t character;
    int penLeft;  // where the pen stands, relative to the sprite's left edge
    int width;
    int advance;
    QRect sheetRect;
};

std::vector<Glyph> measure(const QFontMetrics& metrics)
{
    std::vector<Glyph> glyphs;
    for (char16_t c = firstCharacter; c <= lastCharacter; ++c) {
        const int advance = metrics.horizontalAdvance(QChar(c));
        const QRect ink = metrics.boundingRect(QChar(c));
        // One pixel beside the ink keeps the antialiased edge inside the sprite.
        const int left = ink.isEmpty() ? 0 : std::min(0, ink.left() - 1);
        const int right = ink.isEmpty() ? advance : std::max(advance, ink.right() + 2);
        glyphs.push_back({c, -left, right - left, advance, {}});
    }
    return glyphs;
}

// Rows left to right, one pixel apart; the answer is the rows' total height.
int pack(std::vector<Glyph>& glyphs, int sheetWidth, int lineHeight)
{
    int x = 0;
    int y = 0;
    for (Glyph& glyph : glyphs) {
        if (x + glyph.width > sheetWidth) {
            x = 0;
            y += lineHeight + 1;
        }
        glyph.sheetRect = QRect(x, y, glyph.width, lineHeight);
        x += glyph.width + 1;
    }
    return y + lineHeight;
}

int powerOfTwoAtLeast(int size)
{
    int power = 1;
    while (power < size)
        power *= 2;
    return power;
}

// Power-of-two sides, so no driver rescales the sheet: the narrowest square
// or wide sheet the rows fit in.
QSize packOnSheet(std::vector<Glyph>& glyphs, int lineHeight)
{
    for (int width = 64;; width *= 2) {
        const int height = pack(glyphs, width, lineHeight);
        if (height <= width)
            return QSize(width, powerOfTwoAtLeast(height));
    }
}

QImage drawSheet(const std::vector<Glyph>& glyphs, const QFont& font, QSize size, int ascent)
{
    QImage sheet(size, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (const Glyph& glyph : glyphs) {
        painter.setClipRect(glyph.sheetRect);
        painter.drawText(glyph.sheetRect.left() + glyph.penLeft, glyph.sheetRect.top() + ascent,
                         QString(QChar(glyph.character)));
    }
    painter.end();
    return sheet.convertToFormat(QImage::Format_ARGB32);
}

QString rectangleText(const QRect& r)
{
    return QStringLiteral("%1, %2, %3, %4").arg(r.left()).arg(r.top()).arg(r.right() + 1).arg(r.bottom() + 1);
}

bool writeXml(const std::vector<Glyph>& glyphs, const QString& textureName, const QString& xmlFile)
{
    QSaveFile file(xmlFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("font"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("bitmap"));
    xml.writeEmptyElement(QStringLiteral("Texture"));
    xml.writeAttribute(QStringLiteral("index"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("filename"), textureName);
    xml.writeAttribute(QStringLiteral("hasAlpha"), QStringLiteral("true"));
    for (const Glyph& glyph : glyphs) {
        xml.writeEmptyElement(QStringLiteral("c"));
        xml.writeAttribute(QStringLiteral("c"), QString(QChar(glyph.character)));
        xml.writeAttribute(QStringLiteral("r"), rectangleText(glyph.sheetRect));
        xml.writeAttribute(QStringLiteral("u"), QString::number(-glyph.penLeft));
        xml.writeAttribute(QStringLiteral("o"), QString::number(glyph.advance - glyph.width + glyph.penLeft));
    }
    xml.writeEndDocument();
    return !xml.hasError() && file.commit();
}

} // namespace

bool writeEngineBitmapFont(const QString& fontFile, int pixelSize, const QString& xmlFile, QString* error)
{
    const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(fontFile));
    if (families.isEmpty()) {
        *error = QStringLiteral("cannot read the font ") + fontFile;
        return false;
    }
    QFont font(families.front());
    font.setPixelSize(pixelSize);
    font.setKerning(false); // the engine places characters by their advances alone
    // Grey coverage only: the engine tints the white glyphs with the text's colour.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    const QFontMetrics metrics(font);
    std::vector<Glyph> glyphs = measure(metrics);
    const QSize size = packOnSheet(glyphs, metrics.height());

    const QFileInfo xmlInfo(xmlFile);
    const QString textureName = xmlInfo.completeBaseName() + QStringLiteral(".png");
    const QString textureFile = xmlInfo.dir().filePath(textureName);
    if (!QDir().mkpath(xmlInfo.path()) || !drawSheet(glyphs, font, size, metrics.ascent()).save(textureFile)) {
        *error = QStringLiteral("cannot write ") + textureFile;
        return false;
    }
    if (!writeXml(glyphs, textureName, xmlFile)) {
        *error = QStringLiteral("cannot write ") + xmlFile;
        return false;
    }
    return true;
}

} // namespace pilotdeck::media
