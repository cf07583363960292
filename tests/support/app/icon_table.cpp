/*
 * Parses the icon table into rows and judges the loaded images by their pixels. readIconTable
 * makes the rows, rowsOwnedBy narrows them to some owners, and iconFaults fetches each row's image
 * through the caller's function. A missing image ends the checks for its row; otherwise all of
 * them run, so one icon can give several faults.
 */
#include "support/app/icon_table.h"

#include <QFile>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <iterator>
#include <map>

namespace vemo::kairon::pilot_deck::test {

std::vector<IconRow> readIconTable(const QString& path)
{
    std::vector<IconRow> rows;
    QFile table(path);
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    QTextStream in(&table);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('#') || line.trimmed().isEmpty()) continue;
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        // value() gives an empty string for an absent field, so a short line still makes a row,
        // with size 0 × 0 if the third field is absent. "24x32" gives 24 × 32, and "32" alone
        // gives 32 × 32.
        const QStringList size = fields.value(2).split('x');
        const int width = size.value(0).toInt();
        rows.push_back({fields.value(0), fields.value(1),
                        QSize(width, size.size() == 2 ? size.value(1).toInt() : width), fields.mid(3).join(' ')});
    }
    return rows;
}

std::vector<IconRow> rowsOwnedBy(const std::vector<IconRow>& rows, const QStringList& owners)
{
    std::vector<IconRow> owned;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(owned),
                 [&](const IconRow& row) { return owners.contains(row.owner); });
    return owned;
}

namespace {

// Counts distinct ARGB values, so one colour at two opacities counts twice.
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
    // In a 10 × 10 image, 25 opaque pixels on a clear ground give 25 × 255 / (255 × 100) = 0.25.
    return alpha / (255.0 * image.width() * image.height());
}

} // namespace

std::vector<std::string> iconFaults(const std::vector<IconRow>& rows, const std::function<QImage(const IconRow&)>& load)
{
    std::vector<std::string> faults;
    std::map<QByteArray, const IconRow*> byPixels;
    for (const IconRow& row : rows) {
        const auto fault = [&](const QString& what) { faults.push_back((row.name + ": " + what).toStdString()); };
        // One common format lets images be compared byte by byte below, however they were loaded.
        // A null image stays null through the conversion.
        const QImage image = load(row).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) {
            fault("missing");
            continue;
        }
        if (image.size() != row.size)
            fault(QString("%1x%2 pixels").arg(image.width()).arg(image.height()));
        if (const int colours = colourCount(image); colours <= 2) fault(QString("%1 colours").arg(colours));
        if (const double covered = coverage(image); covered >= 0.5) fault(QString("covers %1 of its square").arg(covered));
        // The byte array is a deep copy, so the map's key outlives this round's image.
        const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
        // emplace keeps the first row with these pixels, so later copies are compared with that
        // row and name it in their fault.
        const auto [alike, isNew] = byPixels.emplace(pixels, &row);
        if (!isNew && alike->second->drawing != row.drawing) fault("the same picture as " + alike->second->name);
    }
    return faults;
}

} // namespace vemo::kairon::pilot_deck::test
