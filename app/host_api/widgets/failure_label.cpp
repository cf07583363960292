#include "host_api/widgets/failure_label.h"

#include "host_api/widgets/shown_text.h"

#include <QLabel>

namespace vemo::kairon::pilot_deck {
namespace {

std::function<void(const QString&)>& watcher()
{
    static std::function<void(const QString&)> installed;
    return installed;
}

} // namespace

void showFailureLabel(QLabel& label, const QString& sentence, const QString& details)
{
    if (watcher()) watcher()(sentence);
    label.setText(shownText(sentence));
    label.setToolTip(shownText(details));
}

void watchFailureLabels(std::function<void(const QString& sentence)> installed)
{
    watcher() = std::move(installed);
}

} // namespace vemo::kairon::pilot_deck
