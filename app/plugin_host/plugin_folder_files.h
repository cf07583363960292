// Removing, moving and measuring plug-in folders for the package installer and upgrader.
// Listings leave hidden entries out, so a folder holding a dot-file cannot be
// removed whole. Links are removed or moved as links, never followed. GUI thread.
#pragma once

#include <QString>

namespace vemo::kairon::pilot_deck {

// False for an empty path or when something is left; true when it does not exist.
bool removeDirectoryRecursively(const QString& path);

// Moves every entry of source into target (made when missing; its parent must
// exist), emptied sub-folders removed. A file that cannot be copied or removed
// fails the move unless ignoreErrors; then the move goes on with the rest.
bool moveDirectoryContents(const QString& source, const QString& target, bool ignoreErrors);

// The sizes of all files below path, hidden ones included, links not followed;
// 0 when it does not exist.
qint64 folderBytes(const QString& path);

} // namespace vemo::kairon::pilot_deck
