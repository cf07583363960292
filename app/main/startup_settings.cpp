/*
 * Reads the database user name and password from an INI file, first writing a default for each
 * absent key, and narrows the file's permissions once the settings object is gone.
 */
#include "main/startup_settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace vemo::kairon::pilot_deck {
namespace {

std::string storedOrDefault(QSettings& settings, const QString& key, const char* fallback)
{
    // A key that is present counts as stored, even when its value is empty.
    if (!settings.contains(key)) settings.setValue(key, QString::fromLatin1(fallback));
    return settings.value(key).toString().toStdString();
}

} // namespace

data::sqlite::SqliteCredentials readDatabaseCredentials(const QString& dataFolder)
{
    const QString path = QDir(dataFolder).absoluteFilePath("startup.ini");
    data::sqlite::SqliteCredentials credentials;
    {
        QSettings settings(path, QSettings::IniFormat);
        credentials.user = storedOrDefault(settings, "database/user", "pddber");
        credentials.password = storedOrDefault(settings, "database/password", "k57Tbnq86");
        settings.sync();
    }
    // The block above has closed the settings object, so it has finished its writes before the
    // permissions change.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return credentials;
}

} // namespace vemo::kairon::pilot_deck
