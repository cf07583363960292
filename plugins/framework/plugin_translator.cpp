/*
 * Loads one language file from the plug-in's folder and keeps it installed in the application for
 * as long as the object lives. create checks the language code before the private constructor puts
 * it into a file name.
 */
#include "framework/plugin_translator.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>

namespace vemo::plugin {

bool isPlainLanguageCode(const std::string& text)
{
    // "en_US" passes; "pt-BR" fails on the hyphen and "../x" on the dot, so no path separator gets
    // through.
    return !text.empty() && text.size() <= 16 && std::all_of(text.begin(), text.end(), [](char c) {
        return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

std::unique_ptr<PluginTranslator> PluginTranslator::create(const boost::filesystem::path& folder,
                                                           const std::string& language,
                                                           const system::util::Logger& logger)
{
    if (!isPlainLanguageCode(language)) {
        logger.warn("language code '%s' is not a plain code; no translation loaded", language.c_str());
        return nullptr;
    }
    return std::unique_ptr<PluginTranslator>(new PluginTranslator(folder, language));
}

PluginTranslator::PluginTranslator(const boost::filesystem::path& folder, const std::string& language)
{
    const QString directory = QString::fromStdString(folder.string()) + "/res/lang";
    if (translator_.load(QString::fromStdString("plugin_" + language), directory)) {
        // Remembers the outcome so that the destructor removes only what was really installed.
        installed_ = QCoreApplication::installTranslator(&translator_);
    }
}

PluginTranslator::~PluginTranslator()
{
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
    }
}

} // namespace vemo::plugin
