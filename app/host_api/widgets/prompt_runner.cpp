#include "host_api/widgets/prompt_runner.h"

#include "host_api/widgets/qt_prompt_runner.h"

#include <boost/make_shared.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

boost::shared_ptr<PromptRunner>& installed()
{
    static boost::shared_ptr<PromptRunner> runner = boost::make_shared<QtPromptRunner>();
    return runner;
}

} // namespace

PromptRunner::~PromptRunner() = default;

PromptRunner& PromptRunner::current()
{
    return *installed();
}

boost::shared_ptr<PromptRunner> PromptRunner::install(boost::shared_ptr<PromptRunner> runner)
{
    if (!runner) runner = boost::make_shared<QtPromptRunner>();
    std::swap(installed(), runner);
    return runner;
}

namespace {

void showOkMessage(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text)
{
    MessageBoxPrompt prompt;
    prompt.icon = icon;
    prompt.title = title;
    prompt.text = text;
    prompt.parent = parent;
    PromptRunner::current().askMessageBox(prompt);
}

} // namespace

void showCriticalMessage(QWidget* parent, const QString& title, const QString& text)
{
    showOkMessage(QMessageBox::Critical, parent, title, text);
}

void showWarningMessage(QWidget* parent, const QString& title, const QString& text)
{
    showOkMessage(QMessageBox::Warning, parent, title, text);
}

} // namespace vemo::kairon::pilot_deck
