// Makes the media files the 3D view loads at run time, during the build, on
// Qt's offscreen platform (no display is needed):
//   pilotdeck_media_maker font <font file> <pixel size> <file.xml>
//   pilotdeck_media_maker locate-button <free|follow|heading-locked> <file.png>
#include "engine_bitmap_font.h"
#include "locate_button.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "pilotdeck_media_maker: %s\n", qPrintable(message));
    return 1;
}

int makeFont(const QStringList& args)
{
    bool isNumber = false;
    const int pixelSize = args[3].toInt(&isNumber);
    if (!isNumber || pixelSize < 4 || pixelSize > 128)
        return fail(QStringLiteral("the pixel size must be 4 to 128, not ") + args[3]);
    QString error;
    if (!pilotdeck::media::writeEngineBitmapFont(args[2], pixelSize, args[4], &error))
        return fail(error);
    return 0;
}

int makeLocateButton(const QStringList& args)
{
    const auto button = pilotdeck::media::locateButtonNamed(args[2]);
    if (!button)
        return fail(QStringLiteral("no button named ") + args[2]);
    const QString file = args[3];
    if (!QDir().mkpath(QFileInfo(file).path()) || !pilotdeck::media::paintLocateButton(*button).save(file))
        return fail(QStringLiteral("cannot write ") + file);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("font"))
        return makeFont(args);
    if (args.size() == 4 && args[1] == QLatin1String("locate-button"))
        return makeLocateButton(args);
    return fail(QStringLiteral("usage: font <font file> <pixel size> <file.xml> | "
                               "locate-button <free|follow|heading-locked> <file.png>"));
}
