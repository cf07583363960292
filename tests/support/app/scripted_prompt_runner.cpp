/*
 * Answers each prompt from a queue for its kind and returns at once, so code that would wait in a
 * modal loop runs straight through. Each ask is journalled before its answer is taken from the
 * front of its queue. Open and save choosers share one queue, so their answers must be scripted in
 * the order the choosers are asked for.
 */
#include "support/app/scripted_prompt_runner.h"

#include "support/app/translation_guard.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Each scripted answer serves one ask: with Yes and No queued, three boxes get Yes, No and then
// the unscripted value.
template <class T>
T takeFront(std::deque<T>& script, T unscripted)
{
    if (script.empty()) return unscripted;
    T next = std::move(script.front());
    script.pop_front();
    return next;
}

} // namespace

ScriptedPromptRunner::Scope::Scope()
    : runner_(boost::make_shared<ScriptedPromptRunner>()), previous_(PromptRunner::install(runner_))
{
}

ScriptedPromptRunner::Scope::~Scope()
{
    // Scopes must end in the reverse order of their start, or an outer runner is put back too
    // late.
    PromptRunner::install(previous_);
}

QMessageBox::StandardButton ScriptedPromptRunner::askMessageBox(const MessageBoxPrompt& prompt)
{
    journal_.push_back("box " + prompt.title.toStdString() + ": " + prompt.text.toStdString());
    boxes_.push_back(prompt);
    checkShownBox(prompt.title, prompt.text);
    // The hook runs before the answer is taken, so it can still queue the answer to this very box.
    if (boxHook_) boxHook_(prompt);
    return takeFront(boxAnswers_, QMessageBox::NoButton);
}

FileChoice ScriptedPromptRunner::askOpenFile(const FilePrompt& prompt)
{
    journal_.push_back("open " + prompt.caption.toStdString());
    filePrompts_.push_back(prompt);
    return takeFront(files_, FileChoice{});
}

FileChoice ScriptedPromptRunner::askSaveFile(const FilePrompt& prompt)
{
    journal_.push_back("save " + prompt.caption.toStdString());
    filePrompts_.push_back(prompt);
    return takeFront(files_, FileChoice{});
}

int ScriptedPromptRunner::runDialog(QDialog& dialog)
{
    journal_.push_back("dialog " + dialog.windowTitle().toStdString());
    if (!dialogActs_.empty()) {
        // The act leaves the queue before it runs, so a dialog run nested inside it takes the next
        // act and not this one again.
        const auto act = std::move(dialogActs_.front());
        dialogActs_.pop_front();
        const int acted = act(dialog);
        // Callers that read dialog.result() instead of the return value must see the same answer.
        dialog.setResult(acted);
        return acted;
    }
    const int result = takeFront(dialogResults_, static_cast<int>(QDialog::Rejected));
    dialog.setResult(result);
    return result;
}

QAction* ScriptedPromptRunner::runMenu(QMenu& menu, const QPoint&)
{
    journal_.push_back("menu " + std::to_string(menu.actions().size()));
    const QString text = takeFront(menuChoices_, QString());
    for (QAction* action : menu.actions()) {
        // A separator's text is empty, so without the isEmpty check an unscripted menu could
        // trigger one. The match is exact, includes any & mnemonic and does not look into
        // submenus.
        if (!text.isEmpty() && action->text() == text) {
            action->trigger();
            return action;
        }
    }
    return nullptr;
}

} // namespace vemo::kairon::pilot_deck::test
