// The map editor window's files: the save and load flows behind its file
// buttons, whose chooser's filter decides the kind (composite map, map text
// file, bitmap or PNG image), and each kind's own save and load. Saves replace
// the file whole or leave it; a load that replaces the grid first asks which
// layers to keep. Owned by the window, which shows the edited map anew when a
// load has replaced it. Modal asks go through the prompt runner. GUI thread.
#pragma once

#include "host_api/commands/failure_text.h"

#include <boost/shared_ptr.hpp>
#include <QImage>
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

    // Each kind's save and load with the editor's own error texts ("Cannot
    // open the file : /maps/m.krmap", "Area section not found.", the writer's
    // message); a text file or image that cannot be written has none. A failed
    // load leaves the edited data unchanged. The text file holds the explore grid only.
    bool writeMapTextFile(const QString& path);
    bool readMapTextFile(const QString& path, QString& error);
    boost::shared_ptr<robot_platforms::objects::CompositeMap> buildCompositeMap() const;
    bool saveCompositeMapFile(const QString& path, QString& error);
    bool loadCompositeMapFile(const QString& path, QString& error);
    // QImage::Format_RGB888 makes a grey bitmap file, QImage::Format_ARGB32 a
    // PNG file with alpha, whatever the name.
    bool exportMapImage(const QString& path, QString& error, QImage::Format format);
    bool importMapImage(const QString& path, QString& error, double metresPerPixel);

    // The same, each with box, what its failure box shows: the error text as
    // its first line (or, for a write that has none, a sentence naming the
    // file), then which kind of failure it was, and the untranslated reason
    // for the details and the log. A failure without error text leaves box empty.
    bool writeMapTextFile(const QString& path, FailureText& box);
    bool readMapTextFile(const QString& path, QString& error, FailureText& box);
    bool saveCompositeMapFile(const QString& path, QString& error, FailureText& box);
    bool loadCompositeMapFile(const QString& path, QString& error, FailureText& box);
    bool exportMapImage(const QString& path, QString& error, QImage::Format format, FailureText& box);
    bool importMapImage(const QString& path, QString& error, double metresPerPixel, FailureText& box);

private:
    bool runFileKind(const QString& filter, const QString& path, FailureText& box, bool save);
    // The "Error" box of a failed save or load ("Saving", "Loading"), and its log line.
    void showFailure(const char* action, const FailureText& box, const QString& path) const;
    // After the grid was replaced from a file: the robot at the origin, the map shown anew.
    void showLoadedGrid();

    QWidget& window_;
    NrvnRobotClientDataModel& model_;
    context::IContext& context_;
    ReservedMapLayers& reservedLayers_;
    const std::function<void()> showReplacedMap_;
    QString saveDir_;
    QString loadDir_;
};

} // namespace vemo::kairon::pilot_deck
