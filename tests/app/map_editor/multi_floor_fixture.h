// The multi-floor map editor of a test: its own context with the editor view
// service, the stub main window, the scripted prompt runner, a temporary
// folder for floor files and a program folder where a stand-in transform tool
// can be written (a shell script that records its arguments). Floor files are
// the editor scene with its elevator named, optionally shifted. GUI thread.
#pragma once

#include "context/application_context.h"
#include "map_editor/map_editor_composite.h"
#include "map_editor/nrvn_multi_floor_map_editor.h"
#include "map_editor/set_map_description_dlg.h"
#include "robot_platforms/objects/composite_map_reader.h"
#include "robot_platforms/objects/composite_map_writer.h"
#include "support/app/editor_scene.h"
#include "support/app/qt_printers.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/stub_main_window_shell.h"
#include "support/temp_folder.h"
#include "workspace/map_editor_view_service.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck::test {

inline const QString singleFloorFilter = "Norvane Composite Map (*.nvcm)";
inline const QString multiFloorFilter = "Norvane Mutli Floor Composite Map (*.nvcmx)";

struct FloorScene {
    // Every layer moves by minus this (the floor's frame sits there in the default floor's).
    float shiftX = 0;
    float shiftY = 0;
    std::string elevatorId = "E1";
    int cells = 200;
    // The elevator alone is put where this transform sees the default floor's.
    boost::optional<FloorTransform> elevatorSeenThrough;
    // False: the elevator area has no "elevator_id" at all.
    bool elevatorNamed = true;
};

inline FloorScene shifted(float x, float y)
{
    FloorScene scene;
    scene.shiftX = x;
    scene.shiftY = y;
    return scene;
}

class MultiFloorFixture : public ::testing::Test {
protected:
    explicit MultiFloorFixture(std::chrono::milliseconds toolDeadline = std::chrono::milliseconds(5000))
    {
        context->addService(service);
        context->startAllServices();
        QDir().mkpath(programFolder());
        editor = std::make_unique<NrvnMultiFloorMapEditor>(&shell, nullptr,
                                                           MapTransformTool(programFolder(), toolDeadline), context);
        editor->setAttribute(Qt::WA_DontShowOnScreen);
    }
    ~MultiFloorFixture() override
    {
        editor.reset();
        context->stopAllServices();
    }

    QString path(const std::string& name) const { return QString::fromStdString(folder.file(name)); }
    QString programFolder() const { return path("program"); }
    QString argumentsFile() const { return path("tool_arguments.txt"); }

    // The stand-in tool: records one argument a line, then runs body.
    void writeTool(const std::string& body)
    {
        const QString dir = programFolder() + "/tools/calc_map_transform";
        ASSERT_TRUE(QDir().mkpath(dir));
        QFile file(dir + "/calc_map_transform.exe");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string script = "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '"
                                   + argumentsFile().toStdString() + "'\n" + body + "\n";
        file.write(script.c_str());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The tool answers with this transform, good match.
    void writeToolAnswer(float x, float y, float yaw)
    {
        writeTool("echo 'registering'\necho '[0.92] (" + std::to_string(x) + ", " + std::to_string(y) + ", "
                  + std::to_string(yaw) + ")'");
    }
    QStringList toolArguments() const
    {
        QFile file(argumentsFile());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
        return lines;
    }

    static RobotMapData sceneData(const FloorScene& scene)
    {
        RobotMapData data;
        fillEditorScene(data, scene.cells);
        for (size_t i = 0; i < data.rectangleAreaMap.getAreaCount(); ++i) {
            auto& area = data.rectangleAreaMap.areaAt(i);
            if (area.usage != features::artifact_provider::ArtifactUsage::ElevatorArea) continue;
            area.metadata["elevator_id"] = scene.elevatorId;
            if (!scene.elevatorNamed) area.metadata.erase("elevator_id");
            if (!scene.elevatorSeenThrough) continue;
            const FloorTransform& t = *scene.elevatorSeenThrough;
            const auto into = [&t](float& x, float& y) {
                const float dx = x - t.x;
                const float dy = y - t.y;
                x = std::cos(t.z) * dx + std::sin(t.z) * dy;
                y = -std::sin(t.z) * dx + std::cos(t.z) * dy;
            };
            into(area.rect.startX, area.rect.startY);
            into(area.rect.endX, area.rect.endY);
            area.rect.boundingBox();
        }
        if (scene.shiftX != 0 || scene.shiftY != 0) data.modifyMapOriginPoint(scene.shiftX, scene.shiftY);
        return data;
    }
    QString writeFloorFile(const std::string& name, const FloorScene& scene = {})
    {
        return writeFloorData(name, sceneData(scene));
    }
    QString writeFloorData(const std::string& name, const RobotMapData& data)
    {
        const auto map = buildEditorCompositeMap(data);
        robot_platforms::objects::CompositeMapWriter().saveFile(path(name).toStdString(), *map);
        return path(name);
    }
    boost::shared_ptr<robot_platforms::objects::CompositeMap> readBack(const QString& file)
    {
        std::string error;
        auto map = robot_platforms::objects::CompositeMapReader().tryLoadFile(error, file.toStdString());
        EXPECT_TRUE(map) << error;
        return map;
    }

    // Fills the description dialog of the next add and presses OK.
    void describeNext(const QString& floor, const QString& building = {}, bool inverse = false)
    {
        prompts->actOnDialog([=](QDialog& dialog) {
            auto& description = dynamic_cast<SetMapDescriptionDlg&>(dialog);
            description.floorEdit()->setText(floor);
            description.buildingEdit()->setText(building);
            description.inverseChoice()->setCurrentIndex(inverse ? 1 : 0);
            description.okButton()->click();
            return description.result();
        });
    }
    // Adds the file through the button, as the user does.
    void addFloor(const QString& file, const QString& floor, const QString& building = {}, bool inverse = false)
    {
        prompts->chooseFile({file, singleFloorFilter});
        describeNext(floor, building, inverse);
        editor->ui().btnAddFloorMap->click();
    }
    // The critical and warning boxes only.
    std::vector<std::string> errorTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : prompts->boxes())
            if (box.icon != QMessageBox::Information) texts.push_back(box.text.toStdString());
        return texts;
    }
    void selectTab(const QString& key)
    {
        editor->ui().multiMapViewWidget->setCurrentIndex(editor->floorKeys().indexOf(key));
    }
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : prompts->boxes()) texts.push_back(box.text.toStdString());
        return texts;
    }

    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<MapEditorViewService> service = MapEditorViewService::create();
    pilotdeck::test::TempFolder folder;
    ScriptedPromptRunner::Scope prompts;
    StubMainWindowShell shell;
    std::unique_ptr<NrvnMultiFloorMapEditor> editor;
};

} // namespace vemo::kairon::pilot_deck::test
