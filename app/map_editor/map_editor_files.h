// The map editor window's files: the save and load flows behind its file
// buttons, whose chooser's filter decides the kind (composite map, map text
// file, bitmap or PNG image), and each kind's own save and load. Saves replace
// the file whole or leave it; a load that replaces the grid first asks which
// layers to keep. Owned by the window, which shows the edited map anew when a
// load has replaced it. Modal asks go through the prompt runner. GUI thread.
#pragma once

#include "host_api/widgets/atomic_file_save.h"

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

    // The text file holds the explore grid only. Saves that fail set error
    // to the box's text and log the path and the reason.
    bool writeMapTextFile(const QString& path, QString& error);
    // On failure the edited data is unchanged and error tells why.
    bool readMapTextFile(const QString& path, QString& error);
    boost::shared_ptr<robot_platforms::objects::CompositeMap> buildCompositeMap() const;
    // A failure's error names the file; the writer's or reader's own text is kept
    // for the box's details.
    bool saveCompositeMapFile(const QString& path, QString& error);
    bool loadCompositeMapFile(const QString& path, QString& error);
    // Grey RGB888 in a bitmap file, ARGB32 with alpha in a PNG file, whatever the name.
    bool exportMapImage(const QString& path, QString& error, bool withAlpha);
    bool importMapImage(const QString& path, QString& error, double metresPerPixel);

private:
    bool runFileKind(const QString& filter, const QString& path, QString& error, bool save);
    // False, with the box's text in error, unless saved; a failure is noted as below.
    bool checkSaved(FileSave outcome, const QString& path, const QString& reason, QString& error);
    // Logs the failed save's path and reason, and keeps the reason for the box's details.
    void noteFailedSave(const QString& path, const QString& reason);
    // The "Error" box of a failed save or load: error, with the path and the kept reason as details.
    void showFailure(const QString& error, const QString& path) const;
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
