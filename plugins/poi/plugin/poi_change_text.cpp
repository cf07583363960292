/*
 * Builds the operator's texts about POI changes from a fixed table that gives each synchronisation
 * label an action name and a step. The table holds untranslated words, and they are translated on
 * each call, so they follow the translators installed at that moment. unansweredText stacks its
 * parts line by line through withPoiLine, which in turn names the POIs through poiShownName.
 */
#include "poi/plugin/poi_change_text.h"

#include "host_api/commands/robot_answer_wait.h"
#include "host_api/commands/robot_line.h"

#include <QCoreApplication>
#include <QStringList>

namespace vemo::kairon::pilot_deck {
namespace {

struct ChangeWords {
    const char* label;
    const char* name;
    const char* step;
};

// The macro only marks the words for translation. Its context must stay the one changeText looks
// up, or the words would appear untranslated.
const ChangeWords changeWords[] = {
    {"add POI", QT_TRANSLATE_NOOP("PoiRobotSync", "Add POI"), QT_TRANSLATE_NOOP("PoiRobotSync", "add a POI")},
    {"edit POI", QT_TRANSLATE_NOOP("PoiRobotSync", "Edit POI"), QT_TRANSLATE_NOOP("PoiRobotSync", "change a POI")},
    {"erase POIs", QT_TRANSLATE_NOOP("PoiRobotSync", "Erase POI"), QT_TRANSLATE_NOOP("PoiRobotSync", "erase POIs")},
    {"erase POI", QT_TRANSLATE_NOOP("PoiRobotSync", "Erase POI"), QT_TRANSLATE_NOOP("PoiRobotSync", "erase POIs")},
    {"clear POIs", QT_TRANSLATE_NOOP("PoiRobotSync", "Clear POIs"),
     QT_TRANSLATE_NOOP("PoiRobotSync", "clear all POIs")},
};

// Returns null for a label outside the table; the callers then show the label itself, so a new
// label without a row still gives a readable text.
const ChangeWords* wordsOf(const std::string& label)
{
    for (const ChangeWords& words : changeWords)
        if (label == words.label) return &words;
    return nullptr;
}

QString changeText(const char* text)
{
    return QCoreApplication::translate("PoiRobotSync", text);
}

} // namespace

QString poiChangeName(const std::string& label)
{
    const ChangeWords* words = wordsOf(label);
    return words ? changeText(words->name) : QString::fromStdString(label);
}

QString poiShownName(const core::PoseEntry& entry)
{
    const QString id = QString::fromStdString(entry.name);
    const auto name = entry.metadata.find("display_name");
    if (name == entry.metadata.end() || name->second.empty() || name->second == entry.name) return id;
    // Both values go into one arg call, so a "%2" inside a display name stays text and is not
    // taken for the place of the id.
    return QStringLiteral("%1 (%2)").arg(QString::fromStdString(name->second), id);
}

QString withPoiLine(const QString& sentence, const std::vector<core::PoseEntry>& pois)
{
    if (pois.empty()) return sentence;
    QStringList names;
    for (const core::PoseEntry& poi : pois) names << poiShownName(poi);
    // One arg call here too, as the sentence and the names may contain percent signs of their own.
    return QCoreApplication::translate("QObject", "%1\nPOI: %2").arg(sentence, names.join(QStringLiteral(", ")));
}

QString unansweredText(const std::string& label, const std::vector<core::PoseEntry>& pois, const IRobot* robot)
{
    const ChangeWords* words = wordsOf(label);
    QString text = changeFailureText(RobotAnswerTimeout()).sentence + QLatin1Char('\n') +
                   QCoreApplication::translate("QObject", "Step: %1")
                       .arg(words ? changeText(words->step) : QString::fromStdString(label));
    text = withPoiLine(text, pois);
    if (robot) text += QLatin1Char('\n') + robotLine(*robot);
    return text;
}

} // namespace vemo::kairon::pilot_deck
