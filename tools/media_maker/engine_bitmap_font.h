// Writes a font file as the 3D engine's XML bitmap font: "<name>.xml" naming
// one texture "<name>.png" beside it and the rectangle of every printable
// ASCII character in it (white glyphs on alpha). Run by the build through
// pilotdeck_media_maker; needs a QGuiApplication.
#pragma once

#include <QString>

namespace pilotdeck::media {

// pixelSize is the em size in pixels. False with a message in *error when the
// font cannot be read or a file cannot be written.
bool writeEngineBitmapFont(const QString& fontFile, int pixelSize, const QString& xmlFile, QString* error);

} // namespace pilotdeck::media
