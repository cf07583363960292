#include "map_editor/map_editor_files.h"

#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/reserved_map_layers.h"
#include "support/app/editor_scene.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/temp_folder.h"

#include <boost/make_shared.hpp>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

// The files on a bare window, without the editor around them.
class EditorFiles : public ::testing::Test {
protected:
    EditorFiles() { fillEditorScene(model->data(), 40); }
    QString path(const std::string& name) const { return QString::fromStdString(folder.file(name)); }

    QWidget window;
    std::shared_ptr<NrvnRobotClientDataModel> model = NrvnRobotClientDataModel::create();
    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    ReservedMapLayers reserved;
    int shown = 0;
    MapEditorFiles files{window, *model, *context, reserved, [this] { ++shown; }};
    pilotdeck::test::TempFolder folder;
    ScriptedPromptRunner::Scope prompts;
};

TEST_F(EditorFiles, a_load_shows_the_replaced_map_once_with_the_robot_at_the_origin_and_a_refusal_never)
{
    ASSERT_NE(model->data().pose.x, 0);
    ASSERT_TRUE(files.writeMapTextFile(path("grid.krmap")));
    QString error;
    ASSERT_TRUE(files.readMapTextFile(path("grid.krmap"), error)) << error.toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(model->data().pose.x, 0);
    EXPECT_EQ(model->data().pose.y, 0);

    {
        QFile broken(path("broken.nvcm"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a map");
    }
    EXPECT_FALSE(files.readMapTextFile(path("missing.krmap"), error));
    EXPECT_FALSE(files.loadCompositeMapFile(path("broken.nvcm"), error));
    EXPECT_FALSE(files.importMapImage(path("missing.png"), error, 0.05));
    EXPECT_EQ(shown, 1);
}

TEST_F(EditorFiles, a_chosen_file_that_cannot_be_handled_is_refused_in_a_box_with_its_reason)
{
    struct Case {
        const char* name;
        std::string file;
        QString filter;
        bool save;
        QString reason;
    };
    const Case cases[] = {
        {"unknown kind saved", "map.txt", "Text files (*.txt)", true, "Unknown file type."},
        {"unknown kind loaded", "map.txt", "Text files (*.txt)", false, "Unknown file type."},
        {"composite without the track check", "map.nvcm", "NorVane Composite Map (*.nvcm)", true,
         "Service GreyMagic not found."},
    };
    for (const Case& c : cases) {
        if (!c.save) ASSERT_TRUE(files.writeMapTextFile(path(c.file)));
        const size_t boxes = prompts->boxes().size();
        prompts->chooseFile({path(c.file), c.filter});
        c.save ? files.saveToChosenFile() : files.loadFromChosenFile();
        ASSERT_EQ(prompts->boxes().size(), boxes + 1) << c.name;
        EXPECT_EQ(prompts->boxes().back().title, "Error") << c.name;
        EXPECT_EQ(prompts->boxes().back().text, c.reason) << c.name;
        EXPECT_EQ(prompts->boxes().back().parent, &window) << c.name;
        if (c.save) EXPECT_FALSE(QFile::exists(path(c.file))) << c.name;
        QFile::remove(path(c.file));
    }
    EXPECT_EQ(shown, 0);

    // Cancelled choosers ask nothing more.
    const size_t asked = prompts->journal().size();
    files.saveToChosenFile();
    files.loadFromChosenFile();
    ASSERT_EQ(prompts->journal().size(), asked + 2);
    EXPECT_EQ(prompts->journal()[asked], "save Save to file");
    EXPECT_EQ(prompts->journal()[asked + 1], "open Load from file");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
