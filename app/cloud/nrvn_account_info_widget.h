// The account panel under the account name: "Account setting" opens the
// account web page, "Sign out" writes the saved login as signed out and ends
// the event loop with 888, which restarts the program. A press on the panel's
// own background hides it. GUI thread.
#pragma once

#include <QWidget>

#include <boost/shared_ptr.hpp>

namespace vemo::context {
class IContext;
} // namespace vemo::context

namespace vemo::kairon::pilot_deck {

class NrvnClickedLabel;

class NrvnAccountInfoWidget : public QWidget {
    Q_OBJECT
public:
    // The exit code that asks start-up for a restart.
    static constexpr int restartExitCode = 888;

    // Services are found in context; null: the application context.
    explicit NrvnAccountInfoWidget(QWidget* parent = nullptr, boost::shared_ptr<context::IContext> context = nullptr);

public slots:
    void onLblAccountSettingClicked(vemo::kairon::pilot_deck::NrvnClickedLabel* label);
    void onLblLogOutClicked(vemo::kairon::pilot_deck::NrvnClickedLabel* label);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    boost::shared_ptr<context::IContext> context_;
};

} // namespace vemo::kairon::pilot_deck
