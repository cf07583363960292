// Every kind of map file the two editors read and write, failing each way an
// operator meets: missing, empty, cut short, of another kind, a folder in its
// place, and a save into a place that refuses it (a regular file where its
// folder should be, a folder where the file should be: the tests run as root,
// so permissions refuse nothing). The box names the file and says why; the
// reader's or writer's own text is behind its details button and in the log.
// Under Chinese, each kind's failed load and save box is pictured over its
// editor on a 1024 × 768 screen.
#include "form_fixture.h"
#include "multi_floor_fixture.h"

#include "host_api/widgets/qt_prompt_runner.h"
#include "main/program_translators.h"
#include "services/grey_magic_service.h"
#include "support/app/screen_picture.h"
#include "support/app/screenshot.h"
#include "support/file_size_limit.h"
#include "support/permissions_enforced.h"
#include "support/source_log_capture.h"
#include "support/test_executable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace map_file_failures {

using ::testing::HasSubstr;

// name does more than label messages: it is also part of the good file's name and the name of the
// subfolder where that kind's broken files are made, so it must differ between kinds. suffix
// carries its dot, as in ".krmap", because it is appended straight to a base name. filter is the
// English source text, which the Chinese tests translate before giving it to the chooser.
struct Kind {
    const char* name;
    QString filter;
    QString suffix;
};

// A failure and what its box says: the sentence with %1 for the file's name
// and %2 for its path, and a piece of the reason the details give after the path.
struct Expected {
    // Selects the branch in loadTarget or saveTarget and becomes the base name of a load's file,
    // so a new state needs a branch there unless, like "missing", it means that no file is made.
    const char* state;
    // Compared in full with the box text after expectedText has filled it in, including the line
    // break between the general error and its cause.
    const char* sentence;
    // Only a substring of the details, so parts that vary, such as byte counts, can be left out,
    // as in " of the ".
    const char* reason;
};

// A file that cannot be opened gives the same empty result as an empty file; the two are not told
// apart.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so an existing file is replaced rather than extended. The result is true
// only if the whole array was accepted.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file of each way a load fails, beside good, a file of the kind.
QString loadTarget(const QString& good, const QString& foreign, const char* state)
{
    // The broken file sits beside the good one and takes its suffix: for /t/text/good.krmap and
    // "cut" it is /t/text/cut.krmap. Keeping the suffix means only the content is wrong, not the
    // file type. Callers give each kind its own folder.
    const QString file = QFileInfo(good).absolutePath() + "/" + state + "." + QFileInfo(good).suffix();
    const QByteArray bytes = bytesOf(good);
    // A std::string makes the comparisons below compare text; == on two const char* would compare
    // addresses. A state that matches no branch, such as "missing", still returns a path, with
    // nothing created at it.
    const std::string name = state;
    if (name == "empty") writeBytes(file, {});
    // Half the bytes, rounded down: a file of 1001 bytes keeps its first 500. The beginning stays
    // intact, so a reader gets past the start and fails further on.
    if (name == "cut") writeBytes(file, bytes.left(bytes.size() / 2));
    // Stops much earlier than "cut", after 40 bytes. The composite reader gives a different reason
    // for it: "ExceptionBase: Read" instead of "ReadMapBodyFailed".
    if (name == "cut in its header") writeBytes(file, bytes.left(40));
    if (name == "foreign") writeBytes(file, bytesOf(foreign));
    if (name == "folder") QDir().mkpath(file);
    // Sparse: larger than any map, without taking the room.
    if (name == "huge") {
        // resize extends the new file to 2 × 2^30 = 2147483648 bytes without writing any data. The
        // shift is done in qint64 because that value is one more than a 32-bit int can hold.
        QFile huge(file);
        huge.open(QIODevice::WriteOnly);
        huge.resize(qint64{2} << 30);
    }
    // A PNG whose header alone gives 20000 x 20000 pixels, more than a map's cells.
    if (name == "too many pixels")
        writeBytes(file, QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x4e\x20\x00\x00\x4e\x20\x08\x00\x00\x00"
                                    "\x00\xc6\x1b\x19\xe5\x00\x00\x00\x0bIDAT\x78\x9c\x63\x60\x40\x05\x00\x00\x10\x00"
                                    "\x01\x39\xbd\x8f\x65\x00\x00\x00\x00IEND\xae\x42\x60\x82",
                                    68));
    // Starts from the good composite file and sets one metadata entry, "default", before writing
    // it back, so the file is still well formed and is refused for what it says. If the good file
    // cannot be read, nothing is written and the case would fail as a missing file.
    if (name == "multi-floor") {
        std::string error;
        if (auto map = robot_platforms::objects::CompositeMapReader().tryLoadFile(error, good.toStdString())) {
            map->metadata()["default"] = "0";
            robot_platforms::objects::CompositeMapWriter().trySaveFile(error, file.toStdString(), *map);
        }
    }
    return file;
}

// Where each way a save fails points the chooser.
QString saveTarget(const QString& folder, const char* state, const QString& suffix)
{
    // For folder /t/text and suffix ".krmap" the first state gives /t/text/blocker/map.krmap,
    // where blocker is a regular file, so no folder can exist at that point in the path. The
    // folder itself must already exist for this state, since writing the blocker does not create
    // it. Every other state gets a folder named taken.krmap at the exact path to be saved.
    const std::string name = state;
    if (name == "under a file") {
        writeBytes(folder + "/blocker", "not a folder");
        return folder + "/blocker/map" + suffix;
    }
    QDir().mkpath(folder + "/taken" + suffix);
    return folder + "/taken" + suffix;
}

// Builds the whole text the box should show. With the sentence of noPlace and
// /t/text/blocker/map.krmap, %3 becomes /t/text/blocker and %1 becomes map.krmap: "Could not save
// the map file map.krmap. In the path, /t/text/blocker is a file, not a folder."
QString expectedText(const char* sentence, const QString& path)
{
    // %3: the file in the way, where the file's folder should be.
    QString text = QString(sentence).replace("%2", path).replace("%3", QFileInfo(path).absolutePath());
    // Some sentences name the file only by its path and have no %1. Calling arg on those would
    // find no place marker and make Qt print a warning, so they are returned as they are.
    return text.contains("%1") ? text.arg(QFileInfo(path).fileName()) : text;
}

// The one box the action showed is the failure, naming the file, with the reason as its details and in the log.
void expectFailureBox(const std::vector<MessageBoxPrompt>& boxes, size_t before, const QString& path,
                      const Expected& expected, pilotdeck::test::SourceLogCapture& log, const char* action,
                      const std::string& label)
{
    // before is the number of boxes counted just ahead of the action. Exactly one more is
    // required, which catches both a silent failure and a second box for the same failure. It is
    // an ASSERT because back() on an empty vector is undefined; it ends this helper only, and the
    // calling test goes on to its next case.
    ASSERT_EQ(boxes.size(), before + 1) << label;
    const MessageBoxPrompt& box = boxes.back();
    EXPECT_EQ(box.icon, QMessageBox::Critical) << label;
    EXPECT_EQ(box.title, "Error") << label;
    EXPECT_EQ(box.text.toStdString(), expectedText(expected.sentence, path).toStdString()) << label;
    const std::string details = box.detailedText.toStdString();
    // Must hold before the substr below: if the details were shorter than the path and its
    // separator, substr would throw instead of reporting a failed check.
    ASSERT_THAT(details, ::testing::StartsWith(path.toStdString() + ": ")) << label;
    EXPECT_THAT(details, HasSubstr(expected.reason)) << label;
    // The 2 skips the ": " after the path. What remains is the full reason from the box, not the
    // short piece in expected, so the log has to repeat the same text as the operator sees.
    const std::string reason = details.substr(path.toStdString().size() + 2);
    EXPECT_TRUE(log.contains(std::string(action) + " " + path.toStdString() + " failed: " + reason))
        << label << ::testing::PrintToString(log.texts());
}

// The box shown again by Qt's runner in the program's look, its details
// opened, centred over window on a 1024 × 768 screen; the picture's path.
std::string saveBoxOverWindow(const MessageBoxPrompt& prompt, QWidget& window, const std::string& name)
{
    const ProgramStyleSheet look;
    const QRect screen(0, 0, 1024, 768);
    // Only shrinks: a window larger than 1024 × 768 in either direction is cut to fit, a smaller
    // one keeps its size. The window keeps the new size after this call.
    window.resize(window.size().boundedTo(screen.size()));
    std::string saved;
    QTimer poll;
    // askMessageBox below does not return until the box is closed, so the picture has to be taken
    // from inside its event loop. This timer does that: it waits for the box, opens the details,
    // saves the picture and closes the box.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMessageBox*>(top); shown != nullptr && shown->isVisible()) box = shown;
        // The box may not be on screen at the first tick; the timer keeps running and looks again
        // 10 ms later.
        if (box == nullptr) return;
        // Stopped before processEvents below, which could otherwise deliver another timeout and
        // enter this function again while the picture is being made.
        poll.stop();
        // Qt gives the details button of a message box the ActionRole, while OK and similar
        // buttons have other roles, so this opens the details without closing the box. A box
        // without details has no such button and is pictured as it is.
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::ActionRole) button->click();
        // Lets the box lay itself out with its details open, so that the size read next is the
        // enlarged one.
        QApplication::processEvents();
        // The frame is where the box goes in the picture, not where it is on the desktop. A box of
        // 400 × 300 on this screen gets its top left corner at (312, 234).
        QRect frame(QPoint(), box->size());
        frame.moveCenter(screen.center());
        saved = saveScreenPicture(screen.size(), {{&window, QRect(QPoint(), window.size())}, {box, frame}}, name);
        // Ends the box's event loop, which lets askMessageBox return; without it the test would
        // wait for a click that never comes.
        box->done(QMessageBox::Ok);
    });
    // Must be started before the call below, which blocks.
    poll.start(10);
    // A copy, because the prompt is const and its parent is cleared, so that the box is shown on
    // its own and not attached to the editor window. It goes to a QtPromptRunner made here and not
    // to the scripted runner that recorded it, since only a real widget can be pictured.
    MessageBoxPrompt shown = prompt;
    shown.parent = nullptr;
    QtPromptRunner().askMessageBox(shown);
    return saved;
}

// The program's Chinese, Qt's own and the program's as main installs them,
// for as long as it lives; a base, so that it is there before the window is built.
class ProgramChinese {
public:
    ProgramChinese()
    {
        // main finds the program's translation relative to the program folder.
        const QString working = QDir::currentPath();
        // The working folder belongs to the whole process, so it is changed only while the
        // translators are built and put back right after; relative paths used later by a test are
        // not affected.
        QDir::setCurrent(QString::fromStdString(pilotdeck::test::besideTestExecutable("")));
        translators_ = std::make_unique<ProgramTranslators>("zh");
        QDir::setCurrent(working);
    }
    // translate returns its source text when no translation is found, so a changed text proves
    // that the Chinese is installed. The tests assert this first; otherwise a translation that was
    // not found would show up as many failed text checks.
    static bool loaded()
    {
        return QCoreApplication::translate("MapFileFailure", "The file is empty.") != "The file is empty.";
    }

private:
    // A pointer, so that the object can be built in the constructor's body, between the two
    // changes of the working folder, rather than before the body starts.
    std::unique_ptr<ProgramTranslators> translators_;
};

// Chinese throughout: no Latin letter outside the file's name and folder, and some Chinese.
void expectChinese(const MessageBoxPrompt& box, const QString& path, const std::string& label)
{
    // Paths and file names hold Latin letters of their own, so they are taken out of a copy before
    // the check. The folder is removed separately because some texts name only the folder: the
    // file in the way, the folder that refuses writing or the full disk.
    QString text = box.text;
    text.remove(path);
    text.remove(QFileInfo(path).absolutePath());
    text.remove(QFileInfo(path).fileName());
    EXPECT_FALSE(text.contains(QRegularExpression("[A-Za-z]"))) << label << ": " << box.text.toStdString();
    // The range is the block of common Chinese characters. This check is needed beside the one
    // above, which a text with nothing left in it would also pass.
    EXPECT_TRUE(text.contains(QRegularExpression("[\\x{4e00}-\\x{9fff}]"))) << label << ": " << box.text.toStdString();
    EXPECT_EQ(box.title, QString::fromUtf8("错误")) << label;
}

// These objects are also compared by address, when a test picks a file of another kind, so tables
// should point to them rather than hold copies.
const Kind textKind{"text", "Kairon Map Files (*.krmap)", ".krmap"};
const Kind bitmapKind{"bitmap", "Bitmap Files (*.bmp)", ".bmp"};
const Kind pngKind{"PNG", "PNG files (*.png)", ".png"};
const Kind compositeKind{"composite", "NorVane Composite Map (*.nvcm)", ".nvcm"};

// The part after the colon is the system's own text for a path that does not exist. The image and
// text cases reuse the reason under other sentences, since the same cause is worded differently
// for each kind.
const Expected cannotOpen{"missing", "The file %1 cannot be opened.", "failed to open file: No such file or directory"};
const Expected notAFile{"folder", "%1 is not a regular file.", "not a regular file"};
// The image loads: the one error text first, then which kind of failure it was.
const Expected imageCannotOpen{"missing", "failed to load file\nThe file %1 cannot be opened.", cannotOpen.reason};
const Expected imageNotAFile{"folder", "failed to load file\n%1 is not a regular file.", notAFile.reason};
const Expected imageTooLarge{"huge", "failed to load file\nThe file %1 is too large for a map.", "file too large"};
// Has no state because it is not a case by itself: the bitmap and PNG tables take its sentence and
// reason for both "empty" and "foreign", which an image reader reports alike.
const Expected notAnImage{"", "failed to load file\nThe file %1 is not an image the map editor can read.",
                          "Unsupported image format"};
// Used whole for the text, bitmap and PNG saves. The composite saves take only its sentence,
// because their writer puts "failed to open output file: " before the system's text.
const Expected noPlace{"under a file", "Could not save the map file %1. In the path, %3 is a file, not a folder.",
                       "Not a directory"};
// Only the sentence is shared; the reason behind it differs between the composite writer and the
// others, so each table gives its own.
const char* const folderInItsPlace = "Could not save the map file %1. The file cannot be created there.";

// One kind with its failures. Loads and saves are separate lists because their states are
// understood by different functions, loadTarget and saveTarget.
struct KindCases {
    const Kind* kind;
    std::vector<Expected> loads;
    std::vector<Expected> saves;
};

const std::vector<KindCases>& mapEditorCases()
{
    // Built on the first call and kept, so both map editor tests walk the same table by reference.
    // Each row is a state, the exact box text and a piece of the reason. For example, the text
    // kind's "missing" row at /t/text/missing.krmap expects "Cannot open the file :
    // /t/text/missing.krmap". States that suit one kind only, such as "too many pixels" or
    // "multi-floor", appear just in that kind's list.
    static const std::vector<KindCases> cases = {
        {&textKind,
         {{"missing", "Cannot open the file : %2", cannotOpen.reason},
          {"empty", "Area section not found.\nThe file %1 is not a map text file. The file is empty.",
           "Area section not found."},
          {"cut", "Inconsistent map data.\nThe file %1 is cut short.", "Inconsistent map data."},
          {"foreign", "Area section not found.\nThe file %1 is not a map text file.", "Area section not found."},
          {"folder", "Cannot open the file : %2\n%1 is not a regular file.", notAFile.reason},
          {"huge", "Cannot open the file : %2\nThe file %1 is too large for a map.", "file too large"}},
         {noPlace, {"a folder in its place", folderInItsPlace, "Filename refers to a directory"}}},
        {&bitmapKind,
         {imageCannotOpen,
          {"empty", notAnImage.sentence, notAnImage.reason},
          {"cut", "failed to load file\nThe file %1 is cut short.", " of the "},
          {"foreign", notAnImage.sentence, notAnImage.reason},
          imageNotAFile,
          imageTooLarge},
         {noPlace, {"a folder in its place", folderInItsPlace, "Filename refers to a directory"}}},
        {&pngKind,
         {imageCannotOpen,
          {"empty", notAnImage.sentence, notAnImage.reason},
          {"cut", "failed to load file\nThe file %1 is cut short.", "Unable to read image data"},
          {"foreign", notAnImage.sentence, notAnImage.reason},
          imageNotAFile,
          imageTooLarge,
          {"too many pixels", "failed to load file\nThe image %1 has more pixels than a map can hold.",
           "20000 x 20000 pixels"}},
         {noPlace, {"a folder in its place", folderInItsPlace, "Filename refers to a directory"}}},
        {&compositeKind,
         {{"missing", cannotOpen.sentence, "failed to open input file: No such file or directory"},
          {"empty", "The file %1 is not a composite map file. The file is empty.", "ReadNvcmFileHeaderFailed"},
          {"cut", "The file %1 is cut short.", "ReadMapBodyFailed"},
          {"cut in its header", "The file %1 is cut short.", "ExceptionBase: Read"},
          {"foreign", "The file %1 is not a composite map file.", "NvcmFileHeaderWrongSignature"},
          {"folder", notAFile.sentence, "ReadNvcmFileHeaderFailed"},
          {"multi-floor", "Could not read the map file %1. Failed to load map layers.",
           "Can not load from multi floor map."}},
         {{"under a file", noPlace.sentence, "failed to open output file: Not a directory"},
          {"a folder in its place", folderInItsPlace, "failed to open output file: Is a directory"}}},
    };
    return cases;
}

// The map editor window with the track check's service, its tracks connected.
class MapEditorFileFailures : public ::testing::Test, public FormFixture {
protected:
    // The members below are initialised before this body runs, so the service exists and the
    // prompts are scripted when the form opens. The service is started and the tracks are cleared
    // before open. EXPECT is used because a fatal gtest assertion cannot be used in a constructor.
    MapEditorFileFailures() : FormFixture(40)
    {
        context->addService(greyMagic);
        context->startService(greyMagic);
        live->data().virtualTracks.clear();
        EXPECT_EQ(form->open(*live, true), 0);
    }
    QString path(const std::string& name) const { return QString::fromStdString(folder.file(name)); }
    // The answer is queued before the click, because the click runs the save at once and asks for
    // the file while it runs. The filter must be the one the window shows, so under Chinese
    // callers pass the translated text.
    void saveAs(const QString& file, const QString& filter)
    {
        prompts->chooseFile({file, filter});
        form->ui().btnSaveFile->click();
    }
    void loadFrom(const QString& file, const QString& filter)
    {
        prompts->chooseFile({file, filter});
        form->ui().btnLoadFile->click();
    }
    // A good file of the kind, saved by the editor.
    QString saved(const Kind& kind)
    {
        // For the text kind this is good_text.krmap. The path is returned even if the save failed,
        // so the EXPECT below is what reports it.
        const QString file = path(std::string("good_") + kind.name + kind.suffix.toStdString());
        saveAs(file, kind.filter);
        EXPECT_TRUE(QFile::exists(file)) << kind.name;
        return file;
    }
    // Returned by value, so a copy taken before a load can be compared with the map after it.
    std::vector<uint8_t> cells() { return form->dataModel()->data().exploreMap.getWholeBitmap().getMapData(); }

    boost::shared_ptr<GreyMagicService> greyMagic = GreyMagicService::create();
    pilotdeck::test::TempFolder folder;
    ScriptedPromptRunner::Scope prompts;
};

// For each kind the editor first saves a good file, from which all the broken ones are derived. So
// the test needs no stored map files, and it also shows that the kind can be saved before its
// failures are tried.
TEST_F(MapEditorFileFailures, each_kind_that_fails_to_load_or_save_names_the_file_and_says_why)
{
    pilotdeck::test::SourceLogCapture log("vemo.kairon.pilot_deck.NrvnMapEditorForm");
    for (const KindCases& kind : mapEditorCases()) {
        const QString good = saved(*kind.kind);
        // Must be of a kind other than the one under test: a PNG for the text kind, a text map for
        // the rest.
        const QString foreign = kind.kind == &textKind ? saved(pngKind) : saved(textKind);
        QDir().mkpath(path(kind.kind->name));
        const QString own = path(kind.kind->name) + "/good" + kind.kind->suffix;
        // QFile::copy refuses to overwrite, so this also asserts that the kind's folder is fresh.
        // The broken files are then made beside this copy, away from the good files of other
        // kinds.
        ASSERT_TRUE(QFile::copy(good, own));
        // Taken once per kind and compared after every load, so a load that changed some cells
        // before failing would be noticed.
        const auto before = cells();
        for (const Expected& load : kind.loads) {
            const std::string label = std::string(kind.kind->name) + " load, " + load.state;
            const QString file = loadTarget(own, foreign, load.state);
            const size_t boxes = prompts->boxes().size();
            loadFrom(file, kind.kind->filter);
            expectFailureBox(prompts->boxes(), boxes, file, load, log, "Loading", label);
            EXPECT_EQ(cells(), before) << label << ": the edited map stays";
        }
        for (const Expected& save : kind.saves) {
            const std::string label = std::string(kind.kind->name) + " save, " + save.state;
            const QString file = saveTarget(path(kind.kind->name), save.state, kind.kind->suffix);
            const size_t boxes = prompts->boxes().size();
            saveAs(file, kind.kind->filter);
            expectFailureBox(prompts->boxes(), boxes, file, save, log, "Saving", label);
        }
    }
}

// The same window built under Chinese.
class ChineseMapEditorFileFailures : public ProgramChinese, public MapEditorFileFailures {};

// Takes one failing load and one failing save per kind, as the English test already covers each
// cause, and then three causes from the system itself. Every box is checked for leftover English
// and pictured over the editor.
TEST_F(ChineseMapEditorFileFailures, each_kinds_failed_load_and_save_box_reads_chinese)
{
    ASSERT_TRUE(loaded());
    pilotdeck::test::SourceLogCapture log("vemo.kairon.pilot_deck.NrvnMapEditorForm");
    for (const KindCases& kind : mapEditorCases()) {
        // Looked up in the window's own translation context. The temporary byte array lives until
        // the end of the statement, so its pointer is valid during the call.
        const QString filter = QCoreApplication::translate("NrvnMapEditorForm", kind.kind->filter.toUtf8().constData());
        // Named as saved() would name it, but saved() passes the English filter, which is not the
        // one shown here.
        const QString good = path(std::string("good_") + kind.kind->name + kind.kind->suffix.toStdString());
        saveAs(good, filter);
        ASSERT_TRUE(QFile::exists(good)) << kind.kind->name;
        QDir().mkpath(path(kind.kind->name));
        const QString own = path(kind.kind->name) + "/good" + kind.kind->suffix;
        ASSERT_TRUE(QFile::copy(good, own));
        struct Shown {
            const char* action;
            QString file;
        };
        // Both files are made while the list is built, before the first pass. No foreign file is
        // given because "cut" does not read it.
        for (const Shown& shown :
             {Shown{"load", loadTarget(own, QString(), "cut")},
              Shown{"save", saveTarget(path(kind.kind->name), "under a file", kind.kind->suffix)}}) {
            const std::string label = std::string(kind.kind->name) + " " + shown.action;
            const size_t before = prompts->boxes().size();
            std::string(shown.action) == "load" ? loadFrom(shown.file, filter) : saveAs(shown.file, filter);
            ASSERT_EQ(prompts->boxes().size(), before + 1) << label;
            const MessageBoxPrompt& box = prompts->boxes().back();
            expectChinese(box, shown.file, label);
            EXPECT_THAT(box.detailedText.toStdString(), ::testing::StartsWith(shown.file.toStdString() + ": "))
                << label;
            // The path asked for is .../blocker/map with the kind's suffix, so its folder part is
            // the blocker, which is what the operator has to move away.
            if (std::string(shown.action) == "save")
                EXPECT_THAT(box.text.toStdString(),
                            HasSubstr("路径中的 " + QFileInfo(shown.file).absolutePath().toStdString() +
                                      " 是文件，不是文件夹。"))
                    << label << ": the file in the way is named";
            form->show();
            EXPECT_FALSE(saveBoxOverWindow(box, *form,
                                           std::string("zh_map_editor_failed_") + shown.action + "_" + kind.kind->name)
                             .empty())
                << label;
        }
    }

    // A text file that is not there, and composite saves that the disk or the folder refuse.
    const QString locked = path("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    const QString composite = QCoreApplication::translate("NrvnMapEditorForm", compositeKind.filter.toUtf8().constData());
    // The action is kept as a function so that each case can set its own condition around the save
    // and drop it again when the function returns.
    struct Refused {
        const char* name;
        QString file;
        std::function<void()> run;
    };
    for (const Refused& refused :
         {Refused{"load_missing_text", path("missing.krmap"),
                  [&] {
                      loadFrom(path("missing.krmap"),
                               QCoreApplication::translate("NrvnMapEditorForm", textKind.filter.toUtf8().constData()));
                  }},
          Refused{"save_full_disk", path("full.nvcm"),
                  [&] {
                      // The limit lasts until the end of this function. It must be gone before
                      // saveBoxOverWindow runs, which writes a picture file of its own.
                      const pilotdeck::test::FileSizeLimit full(16);
                      saveAs(path("full.nvcm"), composite);
                  }},
          Refused{"save_read_only_folder", locked + "/map.nvcm", [&] {
                      // Root ignores the folder's permissions, so they are made to count for this
                      // one save.
                      const pilotdeck::test::PermissionsEnforced asUser;
                      saveAs(locked + "/map.nvcm", composite);
                  }}}) {
        const size_t before = prompts->boxes().size();
        refused.run();
        ASSERT_EQ(prompts->boxes().size(), before + 1) << refused.name;
        const MessageBoxPrompt& box = prompts->boxes().back();
        expectChinese(box, refused.file, refused.name);
        EXPECT_THAT(box.detailedText.toStdString(), ::testing::StartsWith(refused.file.toStdString() + ": "))
            << refused.name;
        EXPECT_FALSE(saveBoxOverWindow(box, *form, std::string("zh_map_editor_failed_") + refused.name).empty())
            << refused.name;
    }
    // Gives the owner write permission again once the refused save is over.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// For one floor's composite file added to a set. The sentences match those of the map editor's
// composite kind.
const std::vector<Expected> floorLoads = {
    {"missing", "The file %1 cannot be opened.", "failed to open input file: No such file or directory"},
    {"empty", "The file %1 is not a composite map file. The file is empty.", "ReadNvcmFileHeaderFailed"},
    {"cut", "The file %1 is cut short.", "ReadMapBodyFailed"},
    {"foreign", "The file %1 is not a composite map file.", "NvcmFileHeaderWrongSignature"},
    {"folder", "%1 is not a regular file.", "ReadNvcmFileHeaderFailed"},
};
// Differs from the floor list in what it calls the file, and in the reason for "cut": a halved set
// ends in "ExceptionBase: Read", a halved floor in "ReadMapBodyFailed", though the operator reads
// the same sentence.
const std::vector<Expected> setLoads = {
    {"missing", "The file %1 cannot be opened.", "failed to open input file: No such file or directory"},
    {"empty", "The file %1 is not a multi-floor map file. The file is empty.", "ReadNvcmFileHeaderFailed"},
    {"cut", "The file %1 is cut short.", "ExceptionBase: Read"},
    {"foreign", "The file %1 is not a multi-floor map file.", "NvcmFileHeaderWrongSignature"},
    {"folder", "%1 is not a regular file.", "ReadNvcmFileHeaderFailed"},
};
// Shared by saving the whole set and saving one floor, which fail alike. It reads the two
// constants above, so it has to stay below them.
const std::vector<Expected> compositeSaves = {
    {"under a file", noPlace.sentence, "failed to open output file: Not a directory"},
    {"a folder in its place", folderInItsPlace, "failed to open output file: Is a directory"},
};

class MultiFloorFileFailures : public MultiFloorFixture {
protected:
    // Leaves two floors in the editor and three files for the tests: one.nvcm as a good floor,
    // set.nvcmx as a good set and picture.png as the file of another kind. The second floor is
    // shifted by the same 1 and 0.5 that the tool's answer holds, and that answer is written
    // before the floors are added. A floor's key is its second text and then its first: "1" and
    // "A" give A-1.
    MultiFloorFileFailures()
    {
        writeToolAnswer(1, 0.5f, 0);
        addFloor(writeFloorFile("one.nvcm"), "1", "A");
        addFloor(writeFloorFile("two.nvcm", shifted(1, 0.5f)), "2", "A");
        saveAll(path("set.nvcmx"));
        EXPECT_EQ(editor->floorKeys(), (QStringList{"A-1", "A-2"})) << ::testing::PrintToString(boxTexts());
        QImage(4, 4, QImage::Format_RGB32).save(path("picture.png"));
    }
    void saveAll(const QString& file)
    {
        prompts->chooseFile({file, multiFloorFilter});
        editor->ui().btnSaveFile->click();
    }
    void saveFloor(const QString& file)
    {
        prompts->chooseFile({file, singleFloorFilter});
        editor->ui().btnSaveFloorMap->click();
    }
    void load(const QString& file)
    {
        prompts->chooseFile({file, multiFloorFilter});
        editor->ui().btnLoadFile->click();
    }
    // Gives no floor name, unlike addFloor, because it is called only with files that are expected
    // to fail.
    void add(const QString& file)
    {
        prompts->chooseFile({file, singleFloorFilter});
        editor->ui().btnAddFloorMap->click();
    }
};

// The actions differ only in button, filter and expected texts, so each is held as a function and
// put through the same checks as the map editor's.
TEST_F(MultiFloorFileFailures, each_file_action_that_fails_names_the_file_and_says_why)
{
    pilotdeck::test::SourceLogCapture log("vemo.kairon.pilot_deck.NrvnMultiFloorMapEditor");
    QDir().mkpath(path("floors"));
    QDir().mkpath(path("sets"));
    // Floors and sets get separate folders, as loadTarget writes its broken files next to the good
    // one.
    ASSERT_TRUE(QFile::copy(path("one.nvcm"), path("floors/good.nvcm")));
    ASSERT_TRUE(QFile::copy(path("set.nvcmx"), path("sets/good.nvcmx")));
    struct Action {
        const char* name;
        QString good;
        // A reference to one of the lists above, which live as long as the program, so nothing is
        // copied.
        const std::vector<Expected>& loads;
        std::function<void(const QString&)> run;
    };
    for (const Action& action :
         {Action{"add floor", path("floors/good.nvcm"), floorLoads, [this](const QString& f) { add(f); }},
          Action{"load set", path("sets/good.nvcmx"), setLoads, [this](const QString& f) { load(f); }}}) {
        for (const Expected& load : action.loads) {
            const std::string label = std::string(action.name) + ", " + load.state;
            const QString file = loadTarget(action.good, path("picture.png"), load.state);
            const size_t boxes = prompts->boxes().size();
            action.run(file);
            expectFailureBox(prompts->boxes(), boxes, file, load, log, "Loading", label);
            // A failed add must not leave a third floor, and a failed set load must not drop the
            // two already there.
            EXPECT_EQ(editor->floorKeys(), (QStringList{"A-1", "A-2"})) << label;
        }
    }
    struct Save {
        const char* name;
        QString suffix;
        std::function<void(const QString&)> run;
    };
    for (const Save& save : {Save{"save set", ".nvcmx", [this](const QString& f) { saveAll(f); }},
                             Save{"save floor", ".nvcm", [this](const QString& f) { saveFloor(f); }}}) {
        // saveTarget needs the folder to exist. One per action keeps the blocker and taken entries
        // of the two actions apart.
        QDir().mkpath(path(save.name));
        for (const Expected& expected : compositeSaves) {
            const std::string label = std::string(save.name) + ", " + expected.state;
            const QString file = saveTarget(path(save.name), expected.state, save.suffix);
            const size_t boxes = prompts->boxes().size();
            save.run(file);
            expectFailureBox(prompts->boxes(), boxes, file, expected, log, "Saving", label);
        }
    }
}

// The editor built under Chinese, its choosers answered under its translated filters.
class ChineseMultiFloorFileFailures : public ProgramChinese, public MultiFloorFixture {
protected:
    // Uses this editor's translation context, not the map editor's. A filter without a translation
    // would come back in English.
    static QString translated(const QString& filter)
    {
        return QCoreApplication::translate("NrvnMultiFloorMapEditor", filter.toUtf8().constData());
    }
    // The floors, added under the translated filter.
    void addTwoFloors()
    {
        // Written before any floor is added, as in the English fixture.
        writeToolAnswer(1, 0.5f, 0);
        const QString single = translated(singleFloorFilter);
        // The list is built first, so both floor files exist before the first one is added.
        for (const auto& [file, floor] : {std::pair{writeFloorFile("one.nvcm"), "1"},
                                          std::pair{writeFloorFile("two.nvcm", shifted(1, 0.5f)), "2"}}) {
            prompts->chooseFile({file, single});
            // Both answers, the file and the floor's description, are queued before the click that
            // asks for them.
            describeNext(floor, "A");
            editor->ui().btnAddFloorMap->click();
        }
    }
};

TEST_F(ChineseMultiFloorFileFailures, a_failed_load_and_save_box_reads_chinese)
{
    ASSERT_TRUE(loaded());
    addTwoFloors();
    ASSERT_EQ(editor->floorKeys(), (QStringList{"A-1", "A-2"})) << ::testing::PrintToString(boxTexts());
    // Counted after the floors are added, since adding them may have shown boxes; the good save
    // that follows must show none.
    const size_t shownBefore = prompts->boxes().size();
    const QString multi = translated(multiFloorFilter);
    QDir().mkpath(path("sets"));
    prompts->chooseFile({path("sets/good.nvcmx"), multi});
    editor->ui().btnSaveFile->click();
    ASSERT_EQ(prompts->boxes().size(), shownBefore) << ::testing::PrintToString(boxTexts());
    struct Shown {
        const char* action;
        QString file;
        // Separate from action because two of the cases are loads and would otherwise save their
        // pictures under one name.
        const char* picture;
    };
    // The third case is a good file of the wrong sort: one.nvcm, left by addTwoFloors, offered
    // where a set is expected. The editor refuses it itself, so its box may have no details.
    for (const Shown& shown :
         {Shown{"load", loadTarget(path("sets/good.nvcmx"), QString(), "cut"), "load"},
          Shown{"save", saveTarget(path("sets"), "under a file", ".nvcmx"), "save"},
          Shown{"load", path("one.nvcm"), "load_single_floor"}}) {
        const size_t before = prompts->boxes().size();
        prompts->chooseFile({shown.file, multi});
        (std::string(shown.action) == "load" ? editor->ui().btnLoadFile : editor->ui().btnSaveFile)->click();
        ASSERT_EQ(prompts->boxes().size(), before + 1) << shown.picture;
        const MessageBoxPrompt& box = prompts->boxes().back();
        expectChinese(box, shown.file, shown.picture);
        // The editor's own refusal has no reason from elsewhere for the details.
        if (!box.detailedText.isEmpty()) {
            EXPECT_THAT(box.detailedText.toStdString(), ::testing::StartsWith(shown.file.toStdString() + ": "));
        }
        editor->show();
        EXPECT_FALSE(
            saveBoxOverWindow(box, *editor, std::string("zh_multi_floor_editor_failed_") + shown.picture).empty());
    }
}

// Saving every floor where the folder refuses writes, onto a full disk, and
// under the single floor's filter: each box names the file and says why.
TEST_F(ChineseMultiFloorFileFailures, a_set_save_the_folder_the_disk_or_the_file_type_refuses_reads_chinese)
{
    ASSERT_TRUE(loaded());
    addTwoFloors();
    ASSERT_EQ(editor->floorKeys(), (QStringList{"A-1", "A-2"})) << ::testing::PrintToString(boxTexts());
    const QString locked = path("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    const QString multi = translated(multiFloorFilter);
    // file and filter are the chooser's answer, around is the click under the case's condition,
    // and text is the full Chinese sentence expected, so these cases check the exact wording and
    // not just that it is Chinese.
    struct Refused {
        const char* name;
        QString file;
        QString filter;
        std::function<void()> around;
        QString text;
    };
    const QString readOnly = locked + "/set.nvcmx";
    const QString full = path("full.nvcmx");
    const QString single = path("single.nvcm");
    for (const Refused& refused :
         {Refused{"read_only_folder", readOnly, multi,
                  [this] {
                      // Holds only for the click, so that the picture saved afterwards is written
                      // under normal conditions.
                      const pilotdeck::test::PermissionsEnforced asUser;
                      editor->ui().btnSaveFile->click();
                  },
                  "无法保存地图文件 set.nvcmx。不允许写入文件夹 " + locked + "。"},
          Refused{"full_disk", full, multi,
                  [this] {
                      const pilotdeck::test::FileSizeLimit limit(16);
                      editor->ui().btnSaveFile->click();
                  },
                  "无法保存地图文件 full.nvcmx。" + QString::fromStdString(folder.path()) + " 所在的磁盘已满。"},
          Refused{"single_floor_type", single, translated(singleFloorFilter),
                  [this] { editor->ui().btnSaveFile->click(); }, "未知的文件类型。\n文件：" + single}}) {
        const size_t before = prompts->boxes().size();
        // Queued outside the condition, so only the save itself runs with the limit or the
        // enforced permissions.
        prompts->chooseFile({refused.file, refused.filter});
        refused.around();
        ASSERT_EQ(prompts->boxes().size(), before + 1) << refused.name;
        const MessageBoxPrompt& box = prompts->boxes().back();
        expectChinese(box, refused.file, refused.name);
        // Each text points at what has to change: the folder that cannot be written, the folder
        // whose disk is full, or the file whose type does not fit a set.
        EXPECT_EQ(box.text, refused.text) << refused.name;
        editor->show();
        EXPECT_FALSE(saveBoxOverWindow(box, *editor, std::string("zh_multi_floor_editor_save_") + refused.name).empty())
            << refused.name;
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Follows two kinds of refusal in one editor: a replacement floor whose elevator has no name, then
// a tab with no floor behind it, met once when it is selected and once when the set is saved.
TEST_F(ChineseMultiFloorFileFailures, a_floor_refused_or_missing_is_named_in_one_chinese_box)
{
    ASSERT_TRUE(loaded());
    prompts->chooseFile({writeFloorFile("one.nvcm"), translated(singleFloorFilter)});
    describeNext("1", "A");
    editor->ui().btnAddFloorMap->click();
    ASSERT_EQ(editor->floorKeys(), QStringList{"A-1"}) << ::testing::PrintToString(boxTexts());

    FloorScene unnamed;
    // The only change from the default scene, so the elevator is the reason for the refusal.
    unnamed.elevatorNamed = false;
    const QString unnamedFile = writeFloorFile("unnamed.nvcm", unnamed);
    prompts->chooseFile({unnamedFile, translated(singleFloorFilter)});
    size_t before = prompts->boxes().size();
    editor->ui().btnReplaceFloorMap->click();
    ASSERT_EQ(prompts->boxes().size(), before + 2) << "the notice, then one box for the refusal";
    EXPECT_EQ(prompts->boxes().back().text, "不存在电梯。\n文件：" + unnamedFile);
    editor->show();
    EXPECT_FALSE(
        saveBoxOverWindow(prompts->boxes().back(), *editor, "zh_multi_floor_editor_elevator_without_id").empty());

    // A tab whose floor the set does not hold.
    before = prompts->boxes().size();
    // Added straight to the tab widget, past the editor's own way of adding a floor, so the set
    // knows nothing of B-9.
    editor->ui().multiMapViewWidget->addTab(new QWidget, "B-9");
    // A-1 is at index 0, so index 1 is the new tab; selecting it is what brings up the first box.
    editor->ui().multiMapViewWidget->setCurrentIndex(1);
    ASSERT_EQ(prompts->boxes().size(), before + 1);
    EXPECT_EQ(prompts->boxes().back().text, "当前索引对应的地图不存在。\n楼层：B-9");

    const QString set = path("ghost.nvcmx");
    prompts->chooseFile({set, translated(multiFloorFilter)});
    editor->ui().btnSaveFile->click();
    // Still counted from before the tab was added: one box for selecting it and one for the save.
    ASSERT_EQ(prompts->boxes().size(), before + 2);
    EXPECT_EQ(prompts->boxes().back().text, "当前序号对应的地图不存在\n楼层：B-9\n文件：" + set);
    // One missing floor stops the whole save: no file with only A-1 in it is left behind.
    EXPECT_FALSE(QFile::exists(set));
}

} // namespace map_file_failures
} // namespace vemo::kairon::pilot_deck::test
