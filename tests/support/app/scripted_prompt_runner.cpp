#include "support/app/scripted_prompt_runner.h"

namespace vemo::kairon::pilot_deck::test {

QMessageBox::StandardButton ScriptedPromptRunner::messageBox(const PromptMessage& message)
{
    asked_.push_back(message);
    if (answers_.empty())
        return QMessageBox::Ok;
    const auto button = answers_.front();
    answers_.pop_front();
    return button;
}

std::vector<std::string> ScriptedPromptRunner::boxes() const
{
    std::vector<std::string> lines;
    for (const auto& message : asked_)
        lines.push_back(message.title.toStdString() + ": " + message.text.toStdString());
    return lines;
}

ScriptedPromptRunner::Installed::Installed() : runner_(std::make_shared<ScriptedPromptRunner>())
{
    PromptRunner::install(runner_);
}

ScriptedPromptRunner::Installed::~Installed()
{
    PromptRunner::install(nullptr);
}

} // namespace vemo::kairon::pilot_deck::test
