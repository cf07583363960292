// The interface language for the next start: OK stores the choice under
// "language" ("local", "en", "zh") and says it takes effect after a restart.
// Always opens on the first choice. GUI thread.
#pragma once

#include <QDialog>

class QComboBox;

namespace vemo::kairon::pilot_deck {

class NrvnLanguageDlg : public QDialog {
    Q_OBJECT

public:
    explicit NrvnLanguageDlg(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void onBtnOKClicked();

private:
    QComboBox* languages_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
