/*
 * Holds the process-wide prompt runner in a function-local static, built as the Qt runner on first
 * use; install swaps the held pointer, and later prompts go to whatever is there.
 */
#include "widgets/prompt_runner.h"

#include "widgets/qt_prompt_runner.h"

#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

std::shared_ptr<PromptRunner>& installed()
{
    static std::shared_ptr<PromptRunner> runner = std::make_shared<QtPromptRunner>();
    return runner;
}

} // namespace

PromptRunner::~PromptRunner() = default;

PromptRunner& PromptRunner::current()
{
    return *installed();
}

void PromptRunner::install(std::shared_ptr<PromptRunner> runner)
{
    // Drops the old runner's share, so a reference kept from an earlier current() may dangle.
    installed() = runner ? std::move(runner) : std::make_shared<QtPromptRunner>();
}

void showCriticalMessage(QWidget* parent, const QString& title, const QString& text)
{
    PromptRunner::current().messageBox({QMessageBox::Critical, parent, title, text, QMessageBox::Ok});
}

} // namespace vemo::kairon::pilot_deck
