// Every image the icon table names is compiled into the program's resources at
// its size, and is a drawing of its own: no two alike, in more than two
// colours, a symbol that leaves most of its square clear (a letter on a
// coloured tile covers four fifths of it).
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>

namespace vemo::kairon::pilot_deck {
namespace {

struct TableIcon {
    QString name;
    int size = 0;
};

std::vector<TableIcon> tableIcons()
{
    std::vector<TableIcon> icons;
    QFile table(QStringLiteral(PILOTDECK_ICON_TABLE));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) return icons;
    QTextStream in(&table);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('#') || line.trimmed().isEmpty()) continue;
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        icons.push_back({fields.value(0), fields.value(1).toInt()});
    }
    return icons;
}

int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return colours.size();
}

// The share of the square the picture covers, 0 (clear) to 1 (opaque).
double coverage(const QImage& image)
{
    double alpha = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) alpha += qAlpha(image.pixel(x, y));
    return alpha / (255.0 * image.width() * image.height());
}

TEST(ThemeIcons, every_table_icon_is_a_resource_of_its_own_drawing)
{
    const auto icons = tableIcons();
    ASSERT_GT(icons.size(), 50u) << PILOTDECK_ICON_TABLE;
    std::map<QByteArray, QString> byPixels;
    for (const TableIcon& icon : icons) {
        SCOPED_TRACE(icon.name.toStdString());
        const QImage image =
            QImage(QStringLiteral(":/NrvnPilotDeck/res/") + icon.name).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(icon.size, icon.size));
        EXPECT_GT(colourCount(image), 2);
        EXPECT_LT(coverage(image), 0.5);
        const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
        const auto [alike, isNew] = byPixels.emplace(pixels, icon.name);
        EXPECT_TRUE(isNew) << "the same picture as " << alike->second.toStdString();
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck
