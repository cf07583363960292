// The frameless window that start-up shows before the main window: a loading
// page ("Loading..." on the login background) and a login page (account,
// password, " Go " and "Register") that is built, wired and kept hidden. At
// start-up waitMainWindowAndResetLogin waits for the main window, hands over
// (plug-ins, window settings), resets the saved login to offline and closes.
// Boxes go through the prompt runner. GUI thread.
#pragma once

#include <QPoint>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>

class QLabel;
class QLayout;
class QVBoxLayout;

namespace vemo::context {
class IContext;
} // namespace vemo::context

namespace vemo::robot_platforms::kairon::ctrl {
class CloudController;
} // namespace vemo::robot_platforms::kairon::ctrl

namespace vemo::kairon::pilot_deck {

class ILoginMainWindow;
class NrvnClickedLabel;
class NrvnLineEdit;
class NrvnPushButton;

struct CloudLoginOptions {
    // Where the services are found; null: the application context.
    boost::shared_ptr<context::IContext> context;
    // Null: CloudController::create over that context.
    boost::shared_ptr<robot_platforms::kairon::ctrl::CloudController> controller;
    // The wait's clock (ms) and sleep; empty: the steady clock and a real sleep.
    std::function<int64_t()> nowMs;
    std::function<void(int)> sleepMs;
};

class NrvnCloudLoginDlg : public QWidget {
    Q_OBJECT
public:
    enum PageState { loadingPage = 0, loginPage = 1, loggedIn = 2 };

    explicit NrvnCloudLoginDlg(QWidget* parent = nullptr, CloudLoginOptions options = {});
    ~NrvnCloudLoginDlg() override;

    void setMainWindow(ILoginMainWindow* mainWindow) { mainWindow_ = mainWindow; }
    // Waits up to 20 s for the main window, processing events every 200 ms, then
    // hands over and writes the three login keys as signed out.
    void waitMainWindowAndResetLogin();

    int pageState() const { return pageState_; }

public slots:
    void onBtnLoginClicked();
    void onBtnCloseClicked();
    void onLblCreateClicked(vemo::kairon::pilot_deck::NrvnClickedLabel* label);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void showPage(QVBoxLayout* page);
    void showError(const QString& text);
    void endFailedLogin();
    void recordAttempt(const QString& account, bool success);
    void afterLogin();
    int64_t now() const;

    const CloudLoginOptions options_;
    boost::shared_ptr<context::IContext> context_;
    boost::shared_ptr<robot_platforms::kairon::ctrl::CloudController> controller_;
    ILoginMainWindow* mainWindow_ = nullptr;
    QPoint dragPosition_;
    int pageState_ = loadingPage;

    QVBoxLayout* mainLayout_ = nullptr;
    QVBoxLayout* loginPageLayout_ = nullptr;
    QVBoxLayout* loadingPageLayout_ = nullptr;
    NrvnLineEdit* txtAccount_ = nullptr;
    NrvnLineEdit* txtPassword_ = nullptr;
    NrvnClickedLabel* lblCreate_ = nullptr;
    NrvnPushButton* btnLogin_ = nullptr;
    NrvnPushButton* btnClose_ = nullptr;
    QLabel* lblLoading_ = nullptr;
};

// Shows or hides every widget of a layout and of the layouts nested in it.
void setLayoutWidgetsVisible(QLayout* layout, bool visible);

} // namespace vemo::kairon::pilot_deck
