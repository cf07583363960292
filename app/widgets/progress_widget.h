// The progress panel of a long task: a top-level panel, its parent window's
// transient, over a dark background of the given opacity, with the title (as
// a large label when frameless, otherwise as the window title), a status line,
// an optional thin bar (0 to 100), the elapsed time and Cancel; an error or a
// success stops the clock, puts its text in place of the time and swaps Cancel
// for Confirm; a warning (an outcome not known) ends it as an error does, in
// amber. Texts are shown as plain text, cut at 2,000 characters. A modal
// panel disables its enabled ancestors while shown and enables exactly those
// again when it closes. GUI thread; other threads reach the slots through
// queued signals.
#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vemo::kairon::pilot_deck {

class ProgressWidget : public QWidget {
    Q_OBJECT

public:
    // The elapsed time's source; a steady clock.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    ProgressWidget(const QString& title, QWidget* parent, bool frameless, bool withProgressBar,
                   double backgroundOpacity, Clock clock = &std::chrono::steady_clock::now);
    ~ProgressWidget() override;

    void setModal(bool modal);
    // 59 => "59 s", 61 => "1 m 1 s".
    static QString formatElapsed(qint64 seconds);

    QString statusText() const;
    // The elapsed time while running, the final message after the end.
    QString resultText() const;
    // 0 without a bar.
    int progressValue() const;
    bool confirmShown() const;

public slots:
    void onStatusChanged_(const QString& text);
    // Values outside 0 to 100 are ignored.
    void onProgressChanged_(int value);
    void onProgressWidgetError_(const QString& text);
    // Empty: "Success".
    void onProgressWidgetSuccess_(const QString& text);
    // An end whose outcome is unknown: as an error, in amber.
    void onProgressWidgetWarning_(const QString& text);

signals:
    void confirmed();
    void canceled();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void buildForm(const QString& title, bool frameless, bool withProgressBar);
    enum class End { success, warning, error };
    void finish(const QString& text, End end);
    void stopClock();
    void disableAncestors();
    void enableAncestors();

    const double backgroundOpacity_;
    const Clock clock_;
    const std::chrono::steady_clock::time_point started_;
    bool modal_ = false;
    int clockTimer_ = 0;
    QLabel* status_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* result_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
    // The ancestors this panel disabled.
    std::vector<QPointer<QWidget>> disabled_;
};

} // namespace vemo::kairon::pilot_deck
