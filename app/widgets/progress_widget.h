// The progress panel of a long task: a top-level panel over a dark background
// of the given opacity, with the title (as a large label when frameless,
// otherwise as the window title), a status line, a thin bar (0 to 100), the
// elapsed time and Cancel; an error or a success stops the clock and swaps
// Cancel for Confirm. Texts are shown as plain text, cut at 2,000 characters.
// A modal panel disables its enabled ancestors while shown and enables exactly
// those again when it closes. GUI thread; other threads reach the slots through
// queued signals.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vemo::kairon::pilot_deck {

class ProgressWidget : public QWidget {
    Q_OBJECT

public:
    ProgressWidget(const QString& title, QWidget* parent, bool frameless, bool withProgressBar,
                   double backgroundOpacity);
    ~ProgressWidget() override;

    void setModal(bool modal);
    // 59 => "59 s", 61 => "1 m 1 s".
    static QString formatElapsed(qint64 seconds);

    QString statusText() const;
    QString elapsedText() const;
    int progressValue() const;
    bool confirmShown() const;

public slots:
    void onStatusChanged_(const QString& text);
    // Values outside 0 to 100 are ignored.
    void onProgressChanged_(int value);
    void onProgressWidgetError_(const QString& text);
    // Empty: "Success".
    void onProgressWidgetSuccess_(const QString& text);

signals:
    void confirmed();
    void canceled();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildForm(const QString& title, bool frameless, bool withProgressBar);
    void finish(const QString& text, const char* color);
    void updateElapsed();
    void disableAncestors();
    void enableAncestors();

    const double backgroundOpacity_;
    bool modal_ = false;
    QLabel* status_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer clock_;
    QElapsedTimer started_;
    // The ancestors this panel disabled.
    std::vector<QPointer<QWidget>> disabled_;
};

} // namespace vemo::kairon::pilot_deck
