// How the panel shows a lidar: the status text and label colour per status,
// the display name ("model up to its first parenthesis-name") and the picture
// of the model family. Pure; GUI thread.
#pragma once

#include <QString>

namespace vemo::kairon::pilot_deck {

struct LidarStatusLook {
    QString text;
    QString styleSheet;
};

LidarStatusLook statusLook(int status);
QString lidarDisplayName(const QString& model, const QString& name);
// The display name as a word-wrapping label shows it: a line may end after a
// "-", "." or ":" ("B1R1-127.0.0.1:17900" can wrap as "B1R1-127.0.0.1:" and "17900").
QString wrappableDisplayName(const QString& displayName);
// The host picture of the model family (its first two characters); empty when it has none.
QString lidarAvatarPath(const QString& model);

} // namespace vemo::kairon::pilot_deck
