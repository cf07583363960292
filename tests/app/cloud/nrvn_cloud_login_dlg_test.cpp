/*
 * Runs the login dialog against fakes for the account service, the cloud controller, the main
 * window and the settings, so no server and no real waiting is involved. A login that fails shows
 * one message box and leaves the saved login as it was; one that succeeds stores the status and
 * profile and hands over to the main window. Time is a counter that the injected sleep advances,
 * boxes are answered from a script filled before the call, and opened web pages are captured
 * instead of shown.
 */
#include "cloud/nrvn_cloud_login_dlg.h"

#include "cloud/cloud_controller.h"
#include "cloud/cloud_settings.h"
#include "cloud/i_cloud_account_manager.h"
#include "cloud/i_login_main_window.h"
#include "host_api/widgets/nrvn_line_edit.h"
#include "context/application_context.h"
#include "support/app/captured_urls.h"
#include "support/app/fake_config_manager.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"
#include "cloud/nrvn_clicked_label.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <boost/make_shared.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;

// Account service whose answers are plain fields that a test sets before it acts. It joins the
// context as a service, and the dialog can reach it only that way, since it is handed the context
// and not this object.
class FakeAccount : public context::BaseService<FakeAccount>, public ICloudAccountManager {
public:
    // Offers the object under the interface type, so a lookup by ICloudAccountManager can find it.
    FakeAccount() { addProvide(typeid(ICloudAccountManager)); }

    std::string getClientCredential() override { return {}; }
    boost::optional<std::string> getAppToken() override { return boost::none; }
    bool login(const std::string& account, const std::string& password, bool) override
    {
        // Recorded before the result is returned, so refused attempts are listed too, in the form
        // "account/password".
        logins.push_back(account + "/" + password);
        return loginSucceeds;
    }
    boost::optional<std::string> getUserAccount() override { return boost::none; }
    boost::optional<std::string> getUserToken() override { return boost::none; }
    Json::Value getUser() override { return profile; }
    bool accountExists(const std::string&) override { return exists; }

    bool exists = true;
    bool loginSucceeds = true;
    Json::Value profile;
    std::vector<std::string> logins;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }
};

class FakeCloudController : public robot_platforms::kairon::ctrl::CloudController {
public:
    bool isCloudReachable() override { return reachable; }
    bool getDevice(Json::Value&, const std::string&) override { return false; }
    bool getDevices(Json::Value&, int, int) override { return false; }

    bool reachable = true;
};

// Main window that only notes the calls made on it. The journal keeps their order, which the tests
// check along with the calls themselves; ready starts as false, so a test that wants no waiting
// must set it.
class FakeLoginMainWindow : public ILoginMainWindow {
public:
    bool isReady() const override { return ready; }
    void startPlugins() override { journal.push_back("startPlugins"); }
    void applyWindowSettings() override { journal.push_back("applyWindowSettings"); }
    QWidget* window() override { return &widget; }

    bool ready = false;
    std::vector<std::string> journal;
    QWidget widget;
};

class NrvnCloudLoginDlgTest : public ::testing::Test {
protected:
    NrvnCloudLoginDlgTest()
    {
        context->addService(config);
        context->addService(account);
        context->startAllServices();
        config->setValue(CloudSettingKeys::accountWebPagePattern, std::string("https://www.example.com/en/%1"));
        // The three login values start out set, so a test can tell a login that was cleared
        // ("false" and empty texts) from one that was left alone ("true" and "{}").
        config->setValue("login_status", true);
        config->setValue("login_userInfo", std::string("{}"));
        config->setValue("login_userToken", std::string("{}"));
    }

    template <typename T>
    T* child(const char* name)
    {
        T* found = dialog.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // "(none)" stands for a missing key, which keeps it apart from a key stored with an empty
    // text.
    QString value(const char* key) { return config->getValue(key).value_or("(none)"); }

    void typeLogin(const QString& account, const QString& password)
    {
        child<NrvnLineEdit>("txtAccount")->setText(account);
        child<NrvnLineEdit>("txtPassword")->setText(password);
    }

    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakeConfigManager> config = boost::make_shared<FakeConfigManager>();
    boost::shared_ptr<FakeAccount> account = boost::make_shared<FakeAccount>();
    boost::shared_ptr<FakeCloudController> controller = boost::make_shared<FakeCloudController>();
    // Advanced only by the sleep function given to the dialog, so a wait of 20 seconds takes no
    // real time.
    int64_t clockMs = 0;
    int sleeps = 0;
    ScriptedPromptRunner::Scope prompts;
    CapturedUrls urls;
    FakeLoginMainWindow mainWindow;
    // Declared last because its functions use the clock and sleep counter above; it is thus built
    // after everything it is given and destroyed before it.
    NrvnCloudLoginDlg dialog{nullptr,
                             {context, controller, [this] { return clockMs; },
                              [this](int ms) {
                                  ++sleeps;
                                  clockMs += ms;
                              }}};
};

TEST_F(NrvnCloudLoginDlgTest, it_opens_on_the_loading_page_with_the_login_page_hidden)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.pageState(), NrvnCloudLoginDlg::loadingPage);
    EXPECT_EQ(dialog.size(), QSize(400, 520));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(child<QLabel>("lblLoading")->isVisible());
    // isHidden() looks at the widget's own state and not at its parents', so each control must
    // itself be hidden; a hidden page around it would not be enough.
    for (const char* name : {"txtAccount", "txtPassword", "btnLogin", "lblCreate"})
        EXPECT_TRUE(child<QWidget>(name)->isHidden()) << name;
    EXPECT_FALSE(saveScreenshot(dialog, "login_loading").empty());
}

TEST_F(NrvnCloudLoginDlgTest, a_ready_main_window_is_handed_over_at_once)
{
    mainWindow.ready = true;
    dialog.setMainWindow(&mainWindow);
    dialog.show();
    dialog.waitMainWindowAndResetLogin();
    // No sleep at all means that readiness is asked before the first wait.
    EXPECT_EQ(sleeps, 0);
    EXPECT_THAT(mainWindow.journal, ElementsAre("startPlugins", "applyWindowSettings"));
    EXPECT_EQ(value("login_status"), "false");
    EXPECT_EQ(value("login_userInfo"), "");
    EXPECT_EQ(value("login_userToken"), "");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(mainWindow.widget.isEnabled());
}

TEST_F(NrvnCloudLoginDlgTest, a_main_window_that_never_gets_ready_is_handed_over_after_20_seconds)
{
    dialog.setMainWindow(&mainWindow);
    dialog.waitMainWindowAndResetLogin();
    // 100 sleeps that add up to at least 20000 ms make 200 ms or more on average. After that the
    // window is handed over although it never reported ready.
    EXPECT_EQ(sleeps, 100);
    EXPECT_GE(clockMs, 20000);
    EXPECT_THAT(mainWindow.journal, ElementsAre("startPlugins", "applyWindowSettings"));
    EXPECT_EQ(value("login_status"), "false");
}

TEST_F(NrvnCloudLoginDlgTest, a_line_edit_shows_its_hint_as_text_while_empty)
{
    QWidget window;
    NrvnLineEdit* password = new NrvnLineEdit(&window, "Password", true);
    // A second field is needed to take the focus away from the first later on, which is when the
    // hint returns.
    NrvnLineEdit* other = new NrvnLineEdit(&window, "Other", false);
    EXPECT_EQ(password->text(), "Password");
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);  // the hint is readable
    window.show();
    // Focus changes are delivered only in the active window, so the test stops here if the window
    // does not become active.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    password->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(password->text(), "");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The typed text equals the hint, so realText() reports nothing; one more key makes it
    // "Password1", which counts as real input.
    QTest::keyClicks(password, "Password");  // the hint itself counts as empty
    EXPECT_EQ(password->realText(), "");
    QTest::keyClicks(password, "1");
    EXPECT_EQ(password->realText(), "Password1");
    password->clear();
    // Leaving the field while it is empty puts the hint back and turns the masking off again, or
    // the hint would appear as dots.
    other->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(other->hasFocus());
    EXPECT_EQ(password->realText(), "");
    EXPECT_EQ(password->text(), "Password");
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
}

TEST_F(NrvnCloudLoginDlgTest, each_failed_login_shows_its_box_and_lets_the_user_try_again)
{
    struct Case {
        const char* name;
        bool reachable;
        bool exists;
        bool loginSucceeds;
        Json::Value profile;
        QMessageBox::StandardButton answer;
        const char* text;
        QStringList opened;
    };
    // A profile that is an object but lacks the "account" entry: the login itself succeeds and the
    // dialog must still refuse it.
    Json::Value noAccount(Json::objectValue);
    noAccount["name"] = "U";
    // Each row spoils one condition and leaves the others good. The wrong password comes twice
    // because the answer matters: No just returns to the dialog, while Yes also opens the page for
    // a lost account.
    const Case cases[] = {
        {"unreachable", false, true, true, {}, QMessageBox::Ok, "Server not available", {}},
        {"unknown account", true, false, true, {}, QMessageBox::Ok, "Account not exists.", {}},
        {"wrong password, retry", true, true, false, {}, QMessageBox::No,
         "Account or password is wrong, please try again.", {}},
        {"wrong password, forgotten", true, true, false, {}, QMessageBox::Yes,
         "Account or password is wrong, please try again.", {"https://www.example.com/en/account/lostandfound"}},
        {"profile without account", true, true, true, noAccount, QMessageBox::Ok, "Account information exception.", {}},
    };
    dialog.setMainWindow(&mainWindow);
    typeLogin("user@example.com", "secret");
    std::size_t boxes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->reachable = c.reachable;
        account->exists = c.exists;
        account->loginSucceeds = c.loginSucceeds;
        account->profile = c.profile;
        // Captured addresses pile up over the loop, so mid(before) below compares only those
        // opened by this case.
        const int before = urls.urls().size();
        // The answer must be queued before the click, since the box opens and closes within that
        // call.
        prompts->answerBox(c.answer);
        dialog.onBtnLoginClicked();
        // Boxes pile up as well; raising the expected count by one per case proves that each
        // failure shows exactly one.
        ASSERT_EQ(prompts->boxes().size(), ++boxes);
        EXPECT_EQ(prompts->boxes().back().title, "Login Failed");
        EXPECT_EQ(prompts->boxes().back().text, c.text);
        EXPECT_EQ(urls.urls().mid(before), c.opened);
        EXPECT_TRUE(child<QWidget>("btnLogin")->isEnabled());
        EXPECT_EQ(value("login_status"), "true");  // untouched
        EXPECT_EQ(value("login_userInfo"), "{}");
    }
    EXPECT_TRUE(mainWindow.journal.empty());
    // Index 2 is the third case, the first of the two with a wrong password.
    const auto& wrong = prompts->boxes()[2];
    EXPECT_EQ(wrong.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(wrong.buttonTexts.at(QMessageBox::Yes), "Forgot password");
    EXPECT_EQ(wrong.buttonTexts.at(QMessageBox::No), "Retry");
}

TEST_F(NrvnCloudLoginDlgTest, a_login_writes_the_status_and_profile_and_hands_over)
{
    account->profile["account"] = "user@example.com";
    dialog.setMainWindow(&mainWindow);
    dialog.show();
    typeLogin("user@example.com", "secret");
    dialog.onBtnLoginClicked();
    EXPECT_TRUE(prompts->boxes().empty());
    EXPECT_THAT(account->logins, ElementsAre("user@example.com/secret"));
    EXPECT_EQ(value("login_status"), "true");
    // The spaces around the colon are part of the match, so this depends on how the JSON writer
    // lays out the profile.
    EXPECT_THAT(value("login_userInfo").toStdString(), ::testing::HasSubstr("\"account\" : \"user@example.com\""));
    EXPECT_EQ(dialog.pageState(), NrvnCloudLoginDlg::loggedIn);
    // The same two calls in the same order as after the wait for the main window, so both ways
    // into the program end in one handover.
    EXPECT_THAT(mainWindow.journal, ElementsAre("startPlugins", "applyWindowSettings"));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(NrvnCloudLoginDlgTest, register_opens_the_sign_up_page_and_an_empty_pattern_opens_nothing)
{
    dialog.onLblCreateClicked(nullptr);
    EXPECT_EQ(urls.urls(), QStringList{"https://www.example.com/en/account/signup"});
    config->setValue(CloudSettingKeys::accountWebPagePattern, std::string());
    dialog.onLblCreateClicked(nullptr);
    // Still the one address from the first click, so the empty pattern added nothing.
    EXPECT_EQ(urls.urls().size(), 1);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
