// Parts of the log viewers' forms built from untranslated texts, translated in
// the form's own context: push buttons named by their text (so tests and style
// sheets find them by it) and the prompts for a log file. GUI thread.
#pragma once

#include "host_api/widgets/prompt_runner.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QString>

namespace vemo::kairon::pilot_deck::log_view {

// row: where the button goes, if anywhere yet.
template <typename Form>
QPushButton* namedButton(const char* text, QBoxLayout* row = nullptr)
{
    auto* button = new QPushButton(Form::tr(text));
    button->setObjectName(QString::fromLatin1(text));
    if (row != nullptr)
        row->addWidget(button);
    return button;
}

template <typename Form>
FilePrompt logFilePrompt(QWidget* parent, const char* caption, const char* filter)
{
    return homeFilePrompt(parent, Form::tr(caption), Form::tr(filter));
}

} // namespace vemo::kairon::pilot_deck::log_view
