/*
 * Runs the login window: it swaps two prebuilt pages in one main layout, checks a login step by
 * step and hands over to the main window. Two paths end in that hand-over. onBtnLoginClicked goes
 * through reachability, account, password and profile, saves the login and continues in
 * afterLogin; waitMainWindowAndResetLogin polls for the main window and saves a signed-out state
 * instead. Both start the plug-ins before they apply the window settings, and close this window
 * afterwards. setMainWindow has to come first, or the hand-over is skipped.
 */
#include "cloud/nrvn_cloud_login_dlg.h"

#include "cloud/account_web_page.h"
#include "cloud/cloud_controller.h"
#include "cloud/i_cloud_account_manager.h"
#include "cloud/i_login_main_window.h"
#include "cloud/nrvn_push_button.h"
#include "cloud/saved_login_keys.h"
#include "cloud/service_lookup.h"
#include "context/application_context.h"
#include "services/i_log_record_manager.h"
#include "system/util/clocks.h"
#include "system/util/json_text.h"
#include "cloud/nrvn_clicked_label.h"
#include "host_api/widgets/nrvn_line_edit.h"
#include "host_api/widgets/prompt_runner.h"

#include <QApplication>
#include <QDebug>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QThread>
#include <QVBoxLayout>

#include <json/value.h>

#include <string>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr int64_t readyWaitMs = 20000;
constexpr int readyPollMs = 200;
constexpr const char* closeButtonStyle =
    "QPushButton { background-color: rgb(45, 45, 45); background-image: url(:/helpful/res/CloseGray.png); }"
    "QPushButton:hover { background-color: rgb(45, 45, 45); background-image: url(:/helpful/res/CloseWhite.png); }";

// The context is spelled out because tr() would look under the class name with its namespaces. A
// text without a translation comes back unchanged.
QString dialogText(const char* text)
{
    return QCoreApplication::translate("NrvnCloudLoginDlg", text);
}

QString sharedText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Each call makes a new item, which belongs to the layout it is added to.
QSpacerItem* expandingRow()
{
    return new QSpacerItem(20, 5, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// Spacers are neither widget nor layout and are passed over. The recursion is what reaches the
// fields, which sit two layouts below the login page.
void setLayoutWidgetsVisible(QLayout* layout, bool visible)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget())
            widget->setVisible(visible);
        else if (QLayout* nested = item->layout())
            setLayoutWidgetsVisible(nested, visible);
    }
}

ILoginMainWindow::~ILoginMainWindow() = default;

// context_ is initialised from options_, so options_ must stay declared before it. The pages must
// exist before showPage, and the controller comes last since building the window does not need it.
NrvnCloudLoginDlg::NrvnCloudLoginDlg(QWidget* parent, CloudLoginOptions options)
    : QWidget(parent),
      options_(std::move(options)),
      context_(options_.context ? options_.context : context::getApplicationContext())
{
    setupUi();
    retranslateUi();
    showPage(loadingPageLayout_);
    controller_ = options_.controller ? options_.controller : robot_platforms::kairon::ctrl::CloudController::create(context_);
}

// The page on show is a child of the main layout and goes with it. Deleting the other one frees
// only its layouts and items: the widgets of both pages are children of the window.
NrvnCloudLoginDlg::~NrvnCloudLoginDlg()
{
    // The page that is not in the main layout has no owner.
    for (QVBoxLayout* page : {loginPageLayout_, loadingPageLayout_})
        if (page->parent() == nullptr)
            delete page;
}

// Builds both pages as layouts without a parent, for showPage to install one at a time. Their
// widgets get the window as parent at once, so they exist whether or not their page is installed.
void NrvnCloudLoginDlg::setupUi()
{
    setWindowIcon(QIcon(":/NrvnPilotDeck/res/Norvane.png"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(400, 520);
    setObjectName("NrvnCloudLoginDlg");
    setAutoFillBackground(false);

    mainLayout_ = new QVBoxLayout(this);
    mainLayout_->setObjectName("mainLayout");

    // In no layout, so showPage never hides it. Its place follows from the fixed width: 368 + 16
    // leaves 16 of the 400 at the right.
    btnClose_ = new NrvnPushButton(this);
    btnClose_->setObjectName("btnClose");
    btnClose_->setGeometry(368, 16, 16, 16);
    btnClose_->setStyleSheet(closeButtonStyle);
    connect(btnClose_, &QPushButton::clicked, this, &NrvnCloudLoginDlg::onBtnCloseClicked);

    lblLoading_ = new QLabel("Loading...", this);
    lblLoading_->setObjectName("lblLoading");
    lblLoading_->setStyleSheet(
        "* { color: white; font-family: \"Comic Sans MS\"; border: none; font-size: 15pt; }");
    auto* loadingRow = new QHBoxLayout();
    loadingRow->setObjectName("loadingRowLayout");
    loadingRow->addItem(expandingRow());
    loadingRow->addWidget(lblLoading_);
    loadingRow->addItem(expandingRow());
    loadingPageLayout_ = new QVBoxLayout();
    loadingPageLayout_->setObjectName("loadingPageLayout");
    // Both pages use the same 336 above and 60 below, so their content shares one band: at most
    // 124 of the height of 520, less the layout's margins and spacing.
    loadingPageLayout_->addSpacing(336);
    loadingPageLayout_->addLayout(loadingRow);
    loadingPageLayout_->addSpacing(60);

    txtAccount_ = new NrvnLineEdit(this, QString(), false);
    txtAccount_->setObjectName("txtAccount");
    txtPassword_ = new NrvnLineEdit(this, QString(), true);
    txtPassword_->setObjectName("txtPassword");
    // The fixed columns of 70 on either side inset both fields equally; the row of buttons below
    // repeats the 70.
    auto* fields = new QGridLayout();
    fields->setObjectName("fieldsLayout");
    fields->addItem(new QSpacerItem(70, 5, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0);
    fields->addWidget(txtAccount_, 0, 1);
    fields->addItem(new QSpacerItem(70, 5, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 2);
    fields->addWidget(txtPassword_, 1, 1);

    btnLogin_ = new NrvnPushButton(this);
    btnLogin_->setObjectName("btnLogin");
    btnLogin_->setStyleSheet("QPushButton { font-size: 12pt; padding 8px; }");
    lblCreate_ = new NrvnClickedLabel(this);
    lblCreate_->setObjectName("lblCreate");
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName("buttonsLayout");
    buttons->addSpacing(70);
    buttons->addItem(expandingRow());
    buttons->addWidget(btnLogin_);
    buttons->addWidget(lblCreate_);
    buttons->addItem(expandingRow());
    buttons->addSpacing(70);

    auto* form = new QVBoxLayout();
    form->setObjectName("formLayout");
    form->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Expanding));
    form->addLayout(fields);
    form->addLayout(buttons);
    form->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Expanding));
    loginPageLayout_ = new QVBoxLayout();
    loginPageLayout_->setObjectName("loginPageLayout");
    loginPageLayout_->addSpacing(336);
    loginPageLayout_->addLayout(form);
    loginPageLayout_->addSpacing(60);
    btnLogin_->setFocus();

    connect(btnLogin_, &QPushButton::clicked, this, &NrvnCloudLoginDlg::onBtnLoginClicked);
    connect(lblCreate_, &NrvnClickedLabel::clicked, this, &NrvnCloudLoginDlg::onLblCreateClicked);
}

// The whole literals are the lookup keys, spaces and markup included, so a change to one loses its
// translation.
void NrvnCloudLoginDlg::retranslateUi()
{
    setWindowTitle(dialogText("NrvnCloudLoginDlg"));
    txtAccount_->setHint(dialogText("Email/Mobile"));
    txtPassword_->setHint(dialogText("Password"));
    lblCreate_->setText(dialogText("<a style=\"color: lightblue;\">Register</a>"));
    btnLogin_->setText(dialogText(" Go "));
}

void NrvnCloudLoginDlg::showPage(QVBoxLayout* page)
{
    QVBoxLayout* other = page == loadingPageLayout_ ? loginPageLayout_ : loadingPageLayout_;
    // takeAt gives up ownership of the item. A page is its own layout item and must survive for
    // the next switch, so only other items are deleted. On the first call the layout is empty.
    while (QLayoutItem* item = mainLayout_->takeAt(0)) {
        if (item->layout() == nullptr)
            delete item;
    }
    setLayoutWidgetsVisible(other, false);
    setLayoutWidgetsVisible(page, true);
    mainLayout_->addLayout(page);
    // The size is fixed, so a page switch causes no real resize. This one runs resizeEvent at once
    // and so sets the background, even before the window is first shown.
    QResizeEvent resize(size(), size());
    QApplication::sendEvent(this, &resize);
}

void NrvnCloudLoginDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QPalette background = palette();
    // Scaled to exactly the window's size without regard to proportions, because a brush repeats
    // its pixmap: a smaller one would be tiled.
    background.setBrush(QPalette::Window, QPixmap(":/NrvnCloudLogin/res/CloudLogin.png")
                                              .scaled(event->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    setPalette(background);
}

void NrvnCloudLoginDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragPosition_ = event->globalPos();
    QWidget::mousePressEvent(event);
}

void NrvnCloudLoginDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        // Moves by the step since the last event, not since the press, so dragPosition_ must
        // follow each time. With the window at (100, 100), a drag from (500, 300) to (510, 305)
        // puts it at (110, 105).
        move(pos() + event->globalPos() - dragPosition_);
        dragPosition_ = event->globalPos();
    }
    QWidget::mouseMoveEvent(event);
}

void NrvnCloudLoginDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter is the keypad's key, Return the main one. The page check keeps them from starting a
    // login behind the loading page.
    if ((event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) && pageState_ == loginPage)
        onBtnLoginClicked();
}

void NrvnCloudLoginDlg::onBtnCloseClicked()
{
    // Ends the program's event loop, not just this window; 0 is distinct from the account panel's
    // restart code.
    QCoreApplication::exit(0);
}

void NrvnCloudLoginDlg::onLblCreateClicked(NrvnClickedLabel*)
{
    openAccountWebPage("account/signup", context_);
}

void NrvnCloudLoginDlg::showError(const QString& text)
{
    MessageBoxPrompt prompt;
    prompt.icon = QMessageBox::Warning;
    prompt.title = sharedText("Login Failed");
    prompt.text = text;
    prompt.buttons = QMessageBox::Ok;
    prompt.buttonTexts = {{QMessageBox::Ok, sharedText("Ok")}};
    prompt.parent = this;
    PromptRunner::current().askMessageBox(prompt);
}

// Undoes the disabling at the start of onBtnLoginClicked. Every failing path there has to end
// here, or the button stays dead.
void NrvnCloudLoginDlg::endFailedLogin()
{
    btnLogin_->setEnabled(true);
    txtAccount_->setFocus();
}

// The history is optional: without the service the login goes on unrecorded. The last login time
// is only logged.
void NrvnCloudLoginDlg::recordAttempt(const QString& account, bool success)
{
    const auto history = serviceOf<ILogRecordManager>(context_);
    if (!history)
        return;
    history->addLoginRecord(account, success);
    if (const auto last = history->getLastLoginTime(account))
        qDebug() << "last login:" << last->toString(Qt::TextDate);
}

void NrvnCloudLoginDlg::onBtnLoginClicked()
{
    // Stays disabled for the whole attempt, so a click handled while a box is open cannot start a
    // second one. After a success it is not enabled again.
    btnLogin_->setEnabled(false);
    if (!controller_ || !controller_->isCloudReachable()) {
        showError(dialogText("Server not available"));
        endFailedLogin();
        return;
    }
    const QString account = txtAccount_->realText();
    const QString password = txtPassword_->realText();
    const auto manager = serviceOf<ICloudAccountManager>(context_);
    // Failures up to here are not recorded in the history; a refused password or an incomplete
    // profile is, as a failed attempt. A missing account service is reported like an unknown
    // account.
    if (!manager || !manager->accountExists(account.toStdString())) {
        showError(dialogText("Account not exists."));
        endFailedLogin();
        return;
    }
    if (!manager->login(account.toStdString(), password.toStdString(), false)) {
        recordAttempt(account, false);
        MessageBoxPrompt prompt;
        prompt.icon = QMessageBox::Warning;
        prompt.title = sharedText("Login Failed");
        prompt.text = sharedText("Account or password is wrong, please try again.");
        prompt.buttons = QMessageBox::Yes | QMessageBox::No;
        prompt.buttonTexts = {{QMessageBox::Yes, sharedText("Forgot password")}, {QMessageBox::No, sharedText("Retry")}};
        prompt.parent = this;
        if (PromptRunner::current().askMessageBox(prompt) == QMessageBox::Yes)
            openAccountWebPage("account/lostandfound", context_);
        endFailedLogin();
        return;
    }
    const Json::Value profile = manager->getUser();
    // A profile without its account is no login: nothing is written.
    if (!profile.isObject() || !profile.isMember("account")) {
        recordAttempt(account, false);
        showError(dialogText("Account information exception."));
        endFailedLogin();
        return;
    }
    // Saved before afterLogin starts the plug-ins. The state changes before it too, as afterLogin
    // processes events and a waiting Enter key must not log in again.
    writeSignedIn(context_, QString::fromStdString(system::util::styledJsonText(profile)));
    recordAttempt(account, true);
    pageState_ = loggedIn;
    afterLogin();
}

void NrvnCloudLoginDlg::afterLogin()
{
    showPage(loadingPageLayout_);
    // Lets the loading page paint before the plug-in start-up occupies this thread.
    QCoreApplication::processEvents();
    if (mainWindow_ != nullptr) {
        mainWindow_->startPlugins();
        mainWindow_->applyWindowSettings();
    }
    close();
}

int64_t NrvnCloudLoginDlg::now() const
{
    return options_.nowMs ? options_.nowMs() : system::util::steadyClockMilliseconds();
}

// Running out of time is no failure: the hand-over is the same whether the main window became
// ready or not. Without a main window the full wait passes, and then the login is still reset and
// this window closed. An injected clock must advance, or the loop may never end.
void NrvnCloudLoginDlg::waitMainWindowAndResetLogin()
{
    const int64_t start = now();
    while (now() - start < readyWaitMs) {
        // Checked before the first sleep, so a ready window costs no wait. One that becomes ready
        // after 450 ms is noticed at the check near 600 ms.
        if (mainWindow_ != nullptr && mainWindow_->isReady())
            break;
        if (options_.sleepMs)
            options_.sleepMs(readyPollMs);
        else
            QThread::msleep(readyPollMs);
        QCoreApplication::processEvents();
    }
    if (mainWindow_ != nullptr) {
        mainWindow_->startPlugins();
        mainWindow_->applyWindowSettings();
        // Takes no input while the saved login is reset and this window closes; enabled again as
        // the last step.
        mainWindow_->window()->setEnabled(false);
    }
    writeSignedOut(context_);
    close();
    if (mainWindow_ != nullptr)
        mainWindow_->window()->setEnabled(true);
}

} // namespace vemo::kairon::pilot_deck
