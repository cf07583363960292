// Stands in for the prompt runner while it lives: notes every box asked for
// and answers each with the next scripted button (OK when the script is empty).
// GUI thread.
#pragma once

#include "widgets/prompt_runner.h"

#include <deque>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class ScriptedPromptRunner : public PromptRunner {
public:
    // Installs a runner and puts the Qt one back when it ends.
    class Installed;

    QMessageBox::StandardButton messageBox(const PromptMessage& message) override;

    void answerNext(QMessageBox::StandardButton button) { answers_.push_back(button); }
    const std::vector<PromptMessage>& asked() const { return asked_; }
    // "title: text" of every box, in order.
    std::vector<std::string> boxes() const;

private:
    std::deque<QMessageBox::StandardButton> answers_;
    std::vector<PromptMessage> asked_;
};

class ScriptedPromptRunner::Installed {
public:
    Installed();
    ~Installed();
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    ScriptedPromptRunner& operator*() const { return *runner_; }
    ScriptedPromptRunner* operator->() const { return runner_.get(); }

private:
    std::shared_ptr<ScriptedPromptRunner> runner_;
};

} // namespace vemo::kairon::pilot_deck::test
