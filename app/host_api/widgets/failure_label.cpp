#include "host_api/widgets/failure_label.h"

#include "host_api/widgets/shown_text.h"

#include <QLabel>

namespace vemo::kairon::pilot_deck {

void showFailureLabel(QLabel& label, const QString& sentence, const QString& details)
{
    label.setText(shownText(sentence));
    label.setToolTip(shownText(details));
}

} // namespace vemo::kairon::pilot_deck
