/*
 * Checks a revision's interface bounds against the host's number, and orders version texts by the
 * dotted numbers of their first word, turning to the date in the last word only when those tie.
 */
#include "plugin_host/plugin_versions.h"

#include "host_api/plugin_host/plugin_exports.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vemo::kairon::pilot_deck {
namespace {

QStringList words(const std::string& text)
{
    return QString::fromStdString(text).split(' ', Qt::SkipEmptyParts);
}

QStringList numberParts(const QStringList& words)
{
    return words.isEmpty() ? QStringList() : words.first().split('.', Qt::SkipEmptyParts);
}

// Not a number (or too long for one) reads as 0.
qlonglong versionNumberOf(const QString& part)
{
    return part.toLongLong();
}

// A one-word text offers the same word for numbers and date, so "1.2" gives an invalid date.
QDate dateOf(const QStringList& words)
{
    return words.isEmpty() ? QDate() : QDate::fromString(words.last(), "yyyyMMdd");
}

// -1, 0 or 1 as a's numbers are lower, equal or higher.
int compareNumbers(const QStringList& a, const QStringList& b)
{
    for (int i = 0;; ++i) {
        const bool aEnded = i >= a.size();
        const bool bEnded = i >= b.size();
        if (aEnded || bEnded) {
            // After equal parts the longer list wins: against "1.2", "1.2.0" still has a part at i
            // = 2.
            return aEnded == bEnded ? 0 : (bEnded ? 1 : -1);
        }
        const qlonglong x = versionNumberOf(a[i]);
        const qlonglong y = versionNumberOf(b[i]);
        if (x != y) {
            return x > y ? 1 : -1;
        }
    }
}

} // namespace

bool isApiCompatible(const VersionInfo& revision)
{
    // Both bounds are inclusive, so a bound equal to the host's number passes.
    const int host = plugin::pluginInterfaceVersion;
    return !(revision.minApiVersion != 0 && revision.minApiVersion > host) &&
           !(revision.maxApiVersion != 0 && revision.maxApiVersion < host);
}

bool isNewerVersion(const std::string& a, const std::string& b)
{
    if (b.empty() || a.empty()) {
        return b.empty() && !a.empty();
    }
    const QStringList aWords = words(a);
    const QStringList bWords = words(b);
    const int numbers = compareNumbers(numberParts(aWords), numberParts(bWords));
    if (numbers != 0) {
        return numbers > 0;
    }
    const QDate aDate = dateOf(aWords);
    const QDate bDate = dateOf(bWords);
    // With equal numbers a dated text is newer than an undated one; without a valid date in a the
    // answer is false.
    if (!aDate.isValid() || !bDate.isValid()) {
        return aDate.isValid();
    }
    return aDate > bDate;
}

} // namespace vemo::kairon::pilot_deck
