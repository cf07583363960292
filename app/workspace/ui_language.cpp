/*
 * Checks the stored setting against a code pattern and otherwise returns the system locale's name.
 */
#include "workspace/ui_language.h"

#include <QLocale>
#include <QRegularExpression>

namespace vemo::kairon::pilot_deck {

std::string uiLanguage(const boost::optional<QString>& stored, const system::util::Logger& logger)
{
    // Takes "de" and "pt_BR" but refuses "DE", "pt-BR" and "pt_br".
    static const QRegularExpression plainCode("^[a-z]{2,3}(_[A-Z]{2})?$");
    const QString value = stored.value_or("local");
    if (value == "local") return QLocale::system().name().toStdString();
    if (plainCode.match(value).hasMatch()) return value.toStdString();
    // The cut to 64 characters keeps a long malformed setting from flooding the log.
    logger.warn("language setting \"%s\" is no language code; the system locale is used",
                value.left(64).toUtf8().constData());
    return QLocale::system().name().toStdString();
}

} // namespace vemo::kairon::pilot_deck
