/*
 * Writes the widgets as a count followed by each one's fields, untagged, so both functions must
 * name the same fields in the same order.
 */
#include "program/probe/shown_widget.h"

#include <QDataStream>

namespace vemo::kairon::pilot_deck::test {

QByteArray encoded(const QVector<ShownWidget>& widgets)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A fixed width, whatever integer type size() returns.
    out << quint32(widgets.size());
    for (const ShownWidget& widget : widgets)
        out << widget.className << widget.objectName << widget.accessibleName << widget.window << widget.text
            << widget.geometry << widget.focused << widget.items << widget.itemGeometries;
    return bytes;
}

QVector<ShownWidget> decoded(const QByteArray& bytes)
{
    QDataStream in(bytes);
    quint32 count = 0;
    in >> count;
    QVector<ShownWidget> widgets;
    // Bytes that end early change the status, which stops the loop long before a count larger than
    // the data would.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        ShownWidget widget;
        in >> widget.className >> widget.objectName >> widget.accessibleName >> widget.window >> widget.text >>
            widget.geometry >> widget.focused >> widget.items >> widget.itemGeometries;
        widgets << widget;
    }
    return widgets;
}

} // namespace vemo::kairon::pilot_deck::test
