/*
 * Turns the program's arguments into stored settings and produces the usage text. Parsing goes
 * from left to right and writes each recognised option at once, so a false result does not undo
 * what came before it. Size and frame rate are forced into limits before they are stored, and the
 * usage text takes its frame rates from the same constants that the limit uses. The terminal text
 * and the box are filled from one template, the box after translation.
 */
#include "main/command_line.h"

#include "host_api/services/i_config_manager.h"
#include "host_api/widgets/prompt_runner.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>

namespace vemo::kairon::pilot_deck {
namespace {

// Reads "WxH" and stores both numbers or neither: text that does not give two numbers, or a zero
// on either side, leaves the earlier setting in place.
void storeSize(IConfigManager& config, const char* value)
{
    int width = 0;
    int height = 0;
    if (std::sscanf(value, "%dx%d", &width, &height) != 2 || width == 0 || height == 0) return;
    // The floor is 1024 by 768 for each side on its own: "1280x720" is stored as 1280 by 768,
    // "800x600" as 1024 by 768.
    config.setValue("window.height", std::max(height, 768));
    config.setValue("window.width", std::max(width, 1024));
}

void storeFramesPerSecond(IConfigManager& config, const char* value)
{
    const long fps = std::strtol(value, nullptr, 10);
    // Clamped while still a long, so the cast to int cannot overflow. "250" is stored as 100; text
    // without a number reads as 0 and is stored as 10.
    config.setValue("display.frames_per_second",
                    int(std::clamp<long>(fps, minimumFramesPerSecond, maximumFramesPerSecond)));
}

// The usage with the program's name (%1) and the frame rates (%2 to %4) left out.
const char* const usageTemplate = QT_TRANSLATE_NOOP("CommandLine",
                                                    "Norvane Pilot Deck\n\n"
                                                    "Command Line Option Usage:\n"
                                                    "   %1 [options] [targetAddress]\n"
                                                    "\n"
                                                    "Options:\n"
                                                    "  -h                           show this help. \n"
                                                    "  --fullscreen                 enable full screen mode.\n"
                                                    "  --autofollow                 enable auto follow mode.\n"
                                                    "  --autofollow-headinglocked   enable auto follow mode with "
                                                    "heading locked.\n"
                                                    "  --size  WxH                  specify the display size.\n"
                                                    "  --fps  FPS                   specify the Frames per second "
                                                    "(range: [%2, %3], default: %4).\n"
                                                    "\n");

QString usageText(const QString& shape)
{
    // The four values go in with one arg call, which replaces %1 to %4 in a single pass, so the
    // template's markers must keep these numbers in translations too.
    return shape.arg(QStringLiteral("pilot_deck"), QString::number(minimumFramesPerSecond),
                     QString::number(maximumFramesPerSecond), QString::number(defaultFramesPerSecond));
}

} // namespace

bool parseCommandLine(int* argc, char** argv, context::IContext& context)
{
    const auto config = boost::dynamic_pointer_cast<IConfigManager>(context.findServiceByType(typeid(IConfigManager)));
    // With no configuration service there is nowhere to store an option: argv stays unread and
    // *argc unchanged.
    if (!config) return true;
    for (int i = 1; i < *argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "-h") == 0) return false;
        if (std::strcmp(argument, "--fullscreen") == 0) {
            config->setValue("window.full_screen_mode", true);
        } else if (std::strcmp(argument, "--autofollow") == 0) {
            config->setValue("display.target_follow_mode", true);
        } else if (std::strcmp(argument, "--autofollow-headinglocked") == 0) {
            config->setValue("display.target_follow_mode", true);
            config->setValue("display.target_heading_locked_mode", true);
        } else if (std::strcmp(argument, "--size") == 0 || std::strcmp(argument, "--fps") == 0) {
            // The value must be a further argument. The increment below also steps over it, so it
            // is not examined as an option itself.
            if (i + 1 >= *argc) return false;
            const char* value = argv[++i];
            // The third character tells the two options apart: 's' in "--size", 'f' in "--fps".
            argument[2] == 's' ? storeSize(*config, value) : storeFramesPerSecond(*config, value);
        }
    }
    *argc = 1;
    return true;
}

void writeUsage(std::ostream& out)
{
    out << usageText(QString::fromLatin1(usageTemplate)).toStdString() << std::flush;
}

void showUsage()
{
    std::ostringstream usage;
    writeUsage(usage);
    std::cout << usage.str() << std::flush;
    MessageBoxPrompt prompt;
    prompt.icon = QMessageBox::Information;
    // The translation context must stay equal to the one in QT_TRANSLATE_NOOP at the template.
    // Without a matching translation, translate returns the English source.
    prompt.title = QCoreApplication::translate("CommandLine", "Help");
    // The terminal keeps the English above; the operator reads the box in the chosen language.
    prompt.text = usageText(QCoreApplication::translate("CommandLine", usageTemplate));
    PromptRunner::current().askMessageBox(prompt);
}

} // namespace vemo::kairon::pilot_deck
