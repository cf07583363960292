/*
 * Puts a failure on a label and keeps a copy of its text in a dynamic property, while one
 * process-wide watcher hears each sentence first.
 */
#include "host_api/widgets/failure_label.h"

#include "host_api/widgets/shown_text.h"

#include <QLabel>
#include <QVariant>

namespace vemo::kairon::pilot_deck {
namespace {

const char* const shownFailureProperty = "shownFailure";

std::function<void(const QString&)>& watcher()
{
    static std::function<void(const QString&)> installed;
    return installed;
}

} // namespace

void showFailureLabel(QLabel& label, const QString& sentence, const QString& details)
{
    // The watcher gets the sentence as passed in, before shownText.
    if (watcher()) watcher()(sentence);
    label.setText(shownText(sentence));
    label.setToolTip(shownText(details));
    // A later plain setText leaves this copy behind, so the two then differ.
    label.setProperty(shownFailureProperty, label.text());
}

QString shownFailure(const QLabel& label)
{
    return label.property(shownFailureProperty).toString();
}

void watchFailureLabels(std::function<void(const QString& sentence)> installed)
{
    watcher() = std::move(installed);
}

} // namespace vemo::kairon::pilot_deck
