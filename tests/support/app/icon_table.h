// The rows of the icon table (app/icons/icons.table), and the measures by which
// a test tells a drawn symbol from a generated tile.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

struct IconRow {
    QString owner;    // "host", or a name a plug-in's build takes
    QString name;     // ":/…" a resource path, otherwise a file under a plug-in's folder
    QSize size;       // "32" or "24x32"
    QString drawing;  // the SVG and the colour it is drawn in, if the row gives one
};

// Every row of the table; empty when it cannot be read.
std::vector<IconRow> readIconTable(const QString& path);

// The rows whose owner is one of owners.
std::vector<IconRow> rowsOwnedBy(const std::vector<IconRow>& rows, const QStringList& owners);

// What is wrong with the rows' images, as loaded: each one present at its
// size, in more than two colours, a symbol that leaves most of its square
// clear (a letter on a coloured tile covers four fifths of it), and no two
// alike unless their rows name the same drawing. One text per fault.
std::vector<std::string> iconFaults(const std::vector<IconRow>& rows, const std::function<QImage(const IconRow&)>& load);

} // namespace vemo::kairon::pilot_deck::test
