// Readable failure messages for Qt values and optionals of them in app tests:
// "text", "2026-01-02T03:04:05.006" and "--" for an empty optional.
#pragma once

#include <QDateTime>
#include <QString>

#include <boost/optional/optional_io.hpp>

#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << '"' << text.toStdString() << '"';
}

inline std::ostream& operator<<(std::ostream& out, const QDateTime& time)
{
    return out << time.toString(Qt::ISODateWithMs).toStdString();
}
