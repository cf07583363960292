// The translations main installs for the chosen language: Qt's own
// ("qtbase_<language>" from Qt's translations folder, for the texts of Qt's
// file dialogs and message boxes) and the program's ("pilot_deck_<language>"
// from media/info/lang, relative to the working folder). Each is installed
// only when it loads, the program's after Qt's so its texts come first;
// both are removed when this ends. GUI thread.
#pragma once

#include <QTranslator>

#include <string>

namespace vemo::kairon::pilot_deck {

class ProgramTranslators {
public:
    // language: a plain code ("zh", "en_US", "C").
    explicit ProgramTranslators(const std::string& language);
    ~ProgramTranslators();
    ProgramTranslators(const ProgramTranslators&) = delete;
    ProgramTranslators& operator=(const ProgramTranslators&) = delete;

private:
    QTranslator qt_;
    QTranslator program_;
    bool qtInstalled_ = false;
    bool programInstalled_ = false;
};

} // namespace vemo::kairon::pilot_deck
