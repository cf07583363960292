// The prompt runner of the tests: answers message boxes, file choosers, dialog
// and menu runs from a script, without any modal loop, and journals what was
// asked ("box Upload Map: Overwrite?", "open Load Map", "save Export",
// "dialog Move Options", "menu 3"). Unscripted asks get the answer of a user
// who cancels (no button, no file, Rejected, no action). A scripted save name
// gets the chosen filter's extension as under the Qt runner, when the prompt
// asks for it, and a bare open name opens the file it names with that
// extension, as there. Every box's title and main text go past the translation
// guard (translation_guard.h). Install it for a test's length with a Scope. GUI thread.
#pragma once

#include "host_api/widgets/prompt_runner.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class ScriptedPromptRunner : public PromptRunner {
public:
    // Installs a fresh runner and puts the previous one back when it ends.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ScriptedPromptRunner& operator*() const { return *runner_; }
        ScriptedPromptRunner* operator->() const { return runner_.get(); }

    private:
        boost::shared_ptr<ScriptedPromptRunner> runner_;
        boost::shared_ptr<PromptRunner> previous_;
    };

    void answerBox(QMessageBox::StandardButton button) { boxAnswers_.push_back(button); }
    void chooseFile(FileChoice choice) { files_.push_back(std::move(choice)); }
    void answerDialog(int result) { dialogResults_.push_back(result); }
    // The next dialog run is handed to act, which answers its result (it may
    // tick boxes and click buttons first); taken before answerDialog's results.
    void actOnDialog(std::function<int(QDialog&)> act) { dialogActs_.push_back(std::move(act)); }
    // The action with this text is triggered.
    void chooseMenuAction(QString text) { menuChoices_.push_back(std::move(text)); }
    // Runs whenever a box is asked for, before it is answered (what is on screen then).
    void onBox(std::function<void(const MessageBoxPrompt&)> hook) { boxHook_ = std::move(hook); }

    const std::vector<std::string>& journal() const { return journal_; }
    const std::vector<MessageBoxPrompt>& boxes() const { return boxes_; }
    // The open and save choosers asked for, in order.
    const std::vector<FilePrompt>& filePrompts() const { return filePrompts_; }

    QMessageBox::StandardButton askMessageBox(const MessageBoxPrompt& prompt) override;
    int runDialog(QDialog& dialog) override;
    QAction* runMenu(QMenu& menu, const QPoint& globalPosition) override;

protected:
    FileChoice askOpenFile(const FilePrompt& prompt) override;
    FileChoice askSaveFile(const FilePrompt& prompt) override;

private:

    std::deque<QMessageBox::StandardButton> boxAnswers_;
    std::deque<FileChoice> files_;
    std::deque<int> dialogResults_;
    std::deque<std::function<int(QDialog&)>> dialogActs_;
    std::deque<QString> menuChoices_;
    std::vector<std::string> journal_;
    std::vector<MessageBoxPrompt> boxes_;
    std::vector<FilePrompt> filePrompts_;
    std::function<void(const MessageBoxPrompt&)> boxHook_;
};

} // namespace vemo::kairon::pilot_deck::test
