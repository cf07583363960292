// The map editor window's files: the save and load flows behind its file
// buttons, whose chooser's filter decides the kind (composite map, map text
// file, bitmap or PNG image), and each kind's own save and load. Saves replace
// the file whole or leave it; a load that replaces the grid first asks which
// layers to keep. Owned by the window, which shows the edited map anew when a
// load has replaced it. Modal asks go through the prompt runner. GUI thread.
#pragma once

#include "host_api/commands/failure_text.h"

#include <boost/shared_ptr.hpp>
#include <QString>

#include <functional>

class QWidget;

namespace vemo::context {
class IContext;
}

namespace vemo::robot_platforms::objects {
class CompositeMap;
}

namespace vemo::kairon::pilot_deck {

class NrvnRobotClientDataModel;
class ReservedMapLayers;

class MapEditorFiles {
public:
    // window parents the asks; context holds the grey-magic service the
    // composite save checks the tracks with.
    MapEditorFiles(QWidget& window, NrvnRobotClientDataModel& model, context::IContext& context,
                   ReservedMapLayers& reservedLayers, std::function<void()> showReplacedMap);

    // The chooser's file in the chosen kind, both choosers starting at home; a
    // failure with a reason shows it.
    void saveToChosenFile();
    void loadFromChosenFile();

    // Each kind's save and load: a failure sets error to the box's text, which
    // names the file and says why, and keeps the untranslated reason for the
    // details and the log. The text file holds the explore grid only.
    bool writeMapTextFile(const QString& path, QString& error);
    // On failure the edited data is unchanged and error tells why.
    bool readMapTextFile(const QString& path, QString& error);
    boost::shared_ptr<robot_platforms::objects::CompositeMap> buildCompositeMap() const;
    bool saveCompositeMapFile(const QString& path, QString& error);
    bool loadCompositeMapFile(const QString& path, QString& error);
    // Grey RGB888 in a bitmap file, ARGB32 with alpha in a PNG file, whatever the name.
    bool exportMapImage(const QString& path, QString& error, bool withAlpha);
    bool importMapImage(const QString& path, QString& error, double metresPerPixel);

private:
    bool runFileKind(const QString& filter, const QString& path, QString& error, bool save);
    // False, with the failure's sentence in error and its reason kept for the box's details.
    bool fail(const FailureText& failure, QString& error);
    // The "Error" box of a failed save or load ("Saving", "Loading"): error, with
    // the path and the kept reason as details; the log line says the same.
    void showFailure(const char* action, const QString& error, const QString& path) const;
    // After the grid was replaced from a file: the robot at the origin, the map shown anew.
    void showLoadedGrid();

    QWidget& window_;
    NrvnRobotClientDataModel& model_;
    context::IContext& context_;
    ReservedMapLayers& reservedLayers_;
    const std::function<void()> showReplacedMap_;
    QString saveDir_;
    QString loadDir_;
    // The untranslated reason of the last failed save or load, empty when it failed without one.
    QString failureReason_;
};

} // namespace vemo::kairon::pilot_deck
