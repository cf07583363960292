/*
 * Loads two translation files for one language code and records which were installed, so that the
 * destructor removes just those.
 */
#include "main/program_translators.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace vemo::kairon::pilot_deck {

ProgramTranslators::ProgramTranslators(const std::string& language)
{
    const QString name = QString::fromStdString(language);
    // Qt ships "qtbase_zh_CN", not "qtbase_zh": the locale's languages ("zh", "zh-CN", ...) find it.
    if (qt_.load(QLocale(name), "qtbase", "_", QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        qtInstalled_ = QCoreApplication::installTranslator(&qt_);
    // QTranslator retries with the name cut at underscores: without a pilot_deck_en_US file,
    // "en_US" falls back to pilot_deck_en.
    if (program_.load("pilot_deck_" + name, "media/info/lang"))
        programInstalled_ = QCoreApplication::installTranslator(&program_);
}

ProgramTranslators::~ProgramTranslators()
{
    if (programInstalled_) QCoreApplication::removeTranslator(&program_);
    if (qtInstalled_) QCoreApplication::removeTranslator(&qt_);
}

} // namespace vemo::kairon::pilot_deck
