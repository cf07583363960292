// Readable failure messages for Qt values and optionals of them in app tests:
// "text", "2026-01-02T03:04:05.006", "(10, 20 300x200)", "300x200" and "--"
// for an empty optional.
#pragma once

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>

#include <boost/optional/optional_io.hpp>

#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << '"' << text.toStdString() << '"';
}

inline std::ostream& operator<<(std::ostream& out, const QSize& size)
{
    return out << size.width() << 'x' << size.height();
}

inline std::ostream& operator<<(std::ostream& out, const QRect& rect)
{
    return out << '(' << rect.x() << ", " << rect.y() << ' ' << rect.size() << ')';
}

inline std::ostream& operator<<(std::ostream& out, const QDateTime& time)
{
    return out << time.toString(Qt::ISODateWithMs).toStdString();
}
