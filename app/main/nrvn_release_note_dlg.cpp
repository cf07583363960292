/*
 * Builds a non-modal dialog that shows an HTML notes file and keeps one yes/no setting. The
 * constructor does nearly all the work: it lays out the widgets, ticks the box from the
 * configuration and loads the file named by notesPath. Afterwards a click on the box writes its
 * new state back under the same key. The configuration service is looked up anew at each use and
 * may be absent.
 */
#include "main/nrvn_release_note_dlg.h"

#include "main/find_service.h"

#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QTextEdit>
#include <QTextStream>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr const char* enableKey = "release_note_enable";

boost::shared_ptr<IConfigManager> config()
{
    return findService<IConfigManager>(*context::getApplicationContext());
}

} // namespace

NrvnReleaseNoteDlg::NrvnReleaseNoteDlg(QWidget* parent, const QString& programFolder) : QDialog(parent)
{
    setObjectName("NrvnReleaseNoteDlg");
    setWindowTitle(tr("Release Notes"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(false);
    resize(678, 434);
    setWindowIcon(QIcon(":/NrvnPilotDeck/res/Norvane.png"));
    setSizeGripEnabled(false);

    auto* outer = new QGridLayout(this);
    outer->setObjectName("gridLayout");
    auto* inner = new QGridLayout;
    inner->setObjectName("gridLayout_2");
    inner->setSizeConstraint(QLayout::SetNoConstraint);
    inner->setVerticalSpacing(12);
    notes_ = new QTextEdit(this);
    notes_->setObjectName("txtEditNotes");
    notes_->setReadOnly(true);
    show_ = new QCheckBox(tr("Show release notes after each update"), this);
    show_->setObjectName("chkBoxShow");
    show_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    inner->addWidget(notes_, 0, 0);
    inner->addWidget(show_, 1, 0);
    outer->addLayout(inner, 0, 0);
    // The clicked signal comes from the user and not from setChecked, so ticking the box below
    // does not write the setting back.
    connect(show_, &QCheckBox::clicked, this, &NrvnReleaseNoteDlg::onchkBoxShowClicked);

    const auto settings = config();
    const auto stored = settings ? settings->getValue(enableKey) : boost::none;
    // Only the exact text "true" ticks the box; a missing service or value falls back to it.
    show_->setChecked(stored.value_or("true") == "true");

    const QString path = notesPath(programFolder);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&file);
        // Must come before readAll, or the text would be decoded with the system locale's codec.
        stream.setCodec("UTF-8");
        notes_->setHtml(stream.readAll());
    } else {
        notes_->setPlainText(tr("file missing: %1").arg(QDir::toNativeSeparators(path)));
    }
}

QString NrvnReleaseNoteDlg::notesPath(const QString& programFolder)
{
    // translate returns its source text when no translation is found, so the English file is the
    // fallback.
    return programFolder + "/media/info/lang/" + QCoreApplication::translate("QObject", "release_notes_en.html");
}

void NrvnReleaseNoteDlg::onchkBoxShowClicked()
{
    if (const auto settings = config()) settings->setValue(enableKey, show_->isChecked());
}

} // namespace vemo::kairon::pilot_deck
