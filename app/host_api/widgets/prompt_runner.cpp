/*
 * Keeps the one installed runner and does the work around its answers that is the same for every
 * runner. The public choosers call the runner's protected asks, then adjust the returned path by
 * the filter that was selected. The message helpers fill a prompt and hand it to whichever runner
 * is installed at that moment.
 */
#include "host_api/widgets/prompt_runner.h"

#include "host_api/widgets/qt_prompt_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <boost/make_shared.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

boost::shared_ptr<PromptRunner>& installed()
{
    // Made on first use, so it is ready even for a caller that runs before anything was installed.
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
    // Null is replaced before the swap, so current() can dereference without a check. After the
    // swap the local pointer holds the former runner; a reference got earlier from current() lasts
    // only while someone keeps that pointer.
    if (!runner) runner = boost::make_shared<QtPromptRunner>();
    std::swap(installed(), runner);
    return runner;
}

QString filterSuffix(const QString& filter)
{
    // Captures what follows the first "(*." up to a space, semicolon, bracket or wildcard: "Images
    // (*.png *.jpg)" gives "png", "(*.tar.gz)" gives "tar.gz", and "All files (*)" does not match,
    // which gives an empty string.
    static const QRegularExpression pattern(QStringLiteral(R"(\(\*\.([^\s;)*?]+))"));
    return pattern.match(filter).captured(1);
}

QString openedFilePath(const QString& typed, const QString& filter)
{
    const QString suffix = filterSuffix(filter);
    const QFileInfo file(typed);
    // A dot anywhere in the name counts as an extension, so "m1.old" stays as typed. An existing
    // folder of the typed name also counts as existing.
    if (suffix.isEmpty() || file.fileName().isEmpty() || file.fileName().contains(QLatin1Char('.')) || file.exists())
        return typed;
    const QString suffixed = typed + QLatin1Char('.') + suffix;
    return QFileInfo(suffixed).isFile() ? suffixed : typed;
}

FilePrompt homeFilePrompt(QWidget* parent, const QString& caption, const QString& filter)
{
    FilePrompt prompt;
    prompt.parent = parent;
    prompt.caption = caption;
    prompt.directory = QDir::homePath();
    prompt.filter = filter;
    prompt.reportFilter = true;
    prompt.appendFilterSuffix = true;
    return prompt;
}

FileChoice PromptRunner::chooseOpenFile(const FilePrompt& prompt)
{
    FileChoice choice = askOpenFile(prompt);
    if (!choice.path.isEmpty()) choice.path = openedFilePath(choice.path, choice.selectedFilter);
    return choice;
}

FileChoice PromptRunner::chooseSaveFile(const FilePrompt& prompt)
{
    FileChoice choice = askSaveFile(prompt);
    if (!prompt.appendFilterSuffix || choice.path.isEmpty()) return choice;
    const QString suffix = QLatin1Char('.') + filterSuffix(choice.selectedFilter);
    // A size of 1 is the dot alone, from a filter without an extension. Under "(*.bmp)", "MAP.BMP"
    // stays and "map.txt" becomes "map.txt.bmp".
    if (suffix.size() > 1 && !choice.path.endsWith(suffix, Qt::CaseInsensitive)) choice.path += suffix;
    return choice;
}

namespace {

void showOkMessage(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
                   const QString& details)
{
    MessageBoxPrompt prompt;
    prompt.icon = icon;
    prompt.title = title;
    prompt.text = text;
    prompt.parent = parent;
    prompt.detailedText = details;
    PromptRunner::current().askMessageBox(prompt);
}

} // namespace

void showCriticalMessage(QWidget* parent, const QString& title, const QString& text, const QString& details)
{
    showOkMessage(QMessageBox::Critical, parent, title, text, details);
}

void showWarningMessage(QWidget* parent, const QString& title, const QString& text, const QString& details)
{
    showOkMessage(QMessageBox::Warning, parent, title, text, details);
}

QString fileFailureDetails(const QString& path, const QString& reason)
{
    return path + QStringLiteral(": ") + reason;
}

QString fileFailureText(const QString& text, const QString& path)
{
    // Both values go in with one arg call, so a "%1" or "%2" inside the text or path is not
    // replaced in turn.
    return QCoreApplication::translate("FileFailure", "%1\nFile: %2").arg(text, QDir::toNativeSeparators(path));
}

void showFileFailure(QWidget* parent, const QString& title, const QString& text, const QString& path,
                     const QString& reason)
{
    // The box names the file, unless its text does already.
    const QString named = text.contains(QFileInfo(path).fileName()) ? text : fileFailureText(text, path);
    showOkMessage(QMessageBox::Critical, parent, title, named, fileFailureDetails(path, reason));
}

} // namespace vemo::kairon::pilot_deck
