// What the widget probe tells about one widget on the screen, and its wire
// form, QDataStream's, that the probe inside the program writes and the test
// reads. Plain value; any thread.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vemo::kairon::pilot_deck::test {

struct ShownWidget {
    QString className;
    QString objectName;
    QString accessibleName;
    // The title of the window it stands in.
    QString window;
    // What it shows: a label's or a field's text, a button's label, a box's
    // current item, a tab bar's current tab.
    QString text;
    // In screen coordinates.
    QRect geometry;
    // It takes the keys typed now: the focus of the active window.
    bool focused = false;
    // A tab bar's tabs, or an item view's rows with their columns joined by
    // tabs, "12:00\tinfo\tstarted"; each with its place on the screen.
    QStringList items;
    QVector<QRect> itemGeometries;
};

QByteArray encoded(const QVector<ShownWidget>& widgets);
QVector<ShownWidget> decoded(const QByteArray& bytes);

} // namespace vemo::kairon::pilot_deck::test
