// Qt's own Chinese (its buttons and dialogs), the program's and, when a
// plug-in's folder is given, that plug-in's own, installed while it lives, as
// the program loads them for an operator who chose 中文: for pictures of what
// such an operator sees. GUI thread.
#pragma once

#include "support/test_executable.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <string>

namespace vemo::kairon::pilot_deck::test {

class ChineseTranslators {
public:
    explicit ChineseTranslators(const std::string& pluginFolder = {})
    {
        loaded_ = program_.load(QString::fromStdString(
            pilotdeck::test::besideTestExecutable("media/info/lang/pilot_deck_zh.qm")));
        if (!pluginFolder.empty())
            loaded_ = plugin_.load(QString::fromStdString(pluginFolder + "/res/lang/plugin_zh.qm")) && loaded_;
        // Missing when Qt's translations are not installed: the buttons then read English.
        qt_.load(QLocale(QStringLiteral("zh")), "qtbase", "_", QLibraryInfo::location(QLibraryInfo::TranslationsPath));
        QCoreApplication::installTranslator(&qt_);
        QCoreApplication::installTranslator(&program_);
        QCoreApplication::installTranslator(&plugin_);
    }
    ~ChineseTranslators()
    {
        QCoreApplication::removeTranslator(&plugin_);
        QCoreApplication::removeTranslator(&program_);
        QCoreApplication::removeTranslator(&qt_);
    }
    ChineseTranslators(const ChineseTranslators&) = delete;
    ChineseTranslators& operator=(const ChineseTranslators&) = delete;

    // Both files were found and read.
    bool loaded() const { return loaded_; }

private:
    QTranslator qt_;
    QTranslator program_;
    QTranslator plugin_;
    bool loaded_ = false;
};

} // namespace vemo::kairon::pilot_deck::test
