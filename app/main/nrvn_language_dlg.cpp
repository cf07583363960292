/*
 * Offers a fixed list of languages and stores the code of the chosen one. Each combo box entry
 * pairs the shown name with the code, and onBtnOKClicked() writes the code to the configuration,
 * shows a note and closes the dialog. Cancel closes it without touching the setting. The combo box
 * is editable but its line edit is read-only, so eventFilter() turns left clicks on that field
 * into opening the list.
 */
#include "main/nrvn_language_dlg.h"

#include "main/find_service.h"

#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"
#include "host_api/widgets/prompt_runner.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

// Used in both the style sheet and the minimum width below; the two must agree or the longest name
// loses room.
constexpr int comboPadding = 10;

// A label without text that only takes up room in the layout.
QLabel* emptyLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// Makes a new item on each call, because a layout owns the items it is given and one item cannot
// stand in two places.
QSpacerItem* spacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

NrvnLanguageDlg::NrvnLanguageDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("NrvnLanguageDlg");
    setWindowTitle(tr("Language"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(354, 184);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);

    // The widgets sit straight on the dialog, which takes the layout.
    QWidget* container = this;
    auto* layout = new QVBoxLayout;
    layout->setObjectName("langLayout");
    layout->setSpacing(6);
    layout->setContentsMargins(45, 0, 45, 0);

    QLabel* top = emptyLabel(container, "label_3");
    // The top label may grow in height, so it takes up spare room above the language row.
    top->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    layout->addWidget(top);

    auto* row = new QHBoxLayout;
    row->setObjectName("horizontalLayout");
    row->setSpacing(6);
    row->addItem(spacer());
    auto* label = new QLabel(tr("Language"), container);
    label->setObjectName("lblLang");
    row->addWidget(label);
    languages_ = new QComboBox(container);
    languages_->setObjectName("cmbLanguage");
    // Has to come before the calls on lineEdit(): a combo box has a line edit only while it is
    // editable, and lineEdit() is null otherwise.
    languages_->setEditable(true);
    // Only the listed languages are choices, and a click on the shown name
    // opens the list as on any other combo box, not a text cursor.
    languages_->lineEdit()->setReadOnly(true);
    languages_->lineEdit()->installEventFilter(this);
    languages_->setStyleSheet(QString("padding-left: %1px; padding-right: %1px;").arg(comboPadding));
    languages_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The second argument is the code that gets stored, the first only the shown text. The first
    // entry added to an empty combo box becomes the current one, so OK without a choice stores
    // "local".
    languages_->addItem(tr("Local Language Setting"), QString("local"));
    languages_->addItem("English", QString("en"));
    languages_->addItem(QString::fromUtf8("中文（简体）"), QString("zh"));
    // Wide enough for its longest language and the style sheet's padding, so no name shows cut.
    languages_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Adds the padding of both sides to the hint: a hint of 120 gives a minimum width of 140.
    languages_->setMinimumWidth(languages_->sizeHint().width() + 2 * comboPadding);
    row->addWidget(languages_);
    row->addItem(spacer());
    layout->addLayout(row);

    layout->addWidget(emptyLabel(container, "label"));
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName("horizontalLayout_2");
    buttons->setSpacing(35);
    buttons->addItem(spacer());
    auto* ok = new QPushButton(tr("OK"), container);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), container);
    cancel->setObjectName("btnCancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addItem(spacer());
    layout->addLayout(buttons);
    layout->addWidget(emptyLabel(container, "label_2"));

    setLayout(layout);
    // Done after setLayout(), so that the hint covers all the widgets. The larger value counts in
    // each direction: a hint of 400 by 150 against the 354 by 184 set above gives 400 by 184, and
    // longer translated texts still fit.
    setFixedSize(std::max(width(), sizeHint().width()), std::max(height(), sizeHint().height()));

    connect(ok, &QPushButton::clicked, this, &NrvnLanguageDlg::onBtnOKClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes over left-button presses, double clicks and releases on the combo box's line edit. Other
// events, other buttons and other objects go on to QDialog.
bool NrvnLanguageDlg::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool click = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::MouseButtonRelease;
    if (watched != languages_->lineEdit() || !click)
        return QDialog::eventFilter(watched, event);
    // The cast holds only because the type check above has let nothing but mouse button events
    // through.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QDialog::eventFilter(watched, event);
    // Opened on the release: the release of the same click would close a list opened on the press.
    if (type == QEvent::MouseButtonRelease && languages_->lineEdit()->rect().contains(mouse->pos()))
        languages_->showPopup();
    // All three left-button events are swallowed, also when nothing opens. Pressing on the field
    // and letting go outside it therefore leaves the list closed.
    return true;
}

void NrvnLanguageDlg::onBtnOKClicked()
{
    // The code of the entry, such as "en", not its shown and partly translated name.
    const QString choice = languages_->currentData().toString();
    if (const auto config = findService<IConfigManager>(*context::getApplicationContext()))
        config->setValue("language", choice);
    MessageBoxPrompt note;
    note.title = tr("Note");
    note.text = tr("The language setting was updated successfully!\n"
                   "The selected language will be loaded after you restart the program.");
    note.parent = this;
    PromptRunner::current().askMessageBox(note);
    accept();
}

} // namespace vemo::kairon::pilot_deck
