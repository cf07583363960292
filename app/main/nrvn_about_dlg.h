// The product name with its version and the maker's notice; the icon opens
// the maker's web page (the setting "about.web_site"; empty opens nothing).
// Fixed size. GUI thread.
#pragma once

#include "main/program_version.h"

#include <QDialog>
#include <QUrl>

namespace vemo::kairon::pilot_deck {

class NrvnAboutDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* version = programVersionText;
    static constexpr const char* webSiteKey = "about.web_site";
    static constexpr const char* defaultWebSite = "www.norvane.com";

    explicit NrvnAboutDlg(QWidget* parent = nullptr);

    // Empty when no web site is set.
    static QUrl makerPage();

public slots:
    void onBtnNorvaneIconClicked();
};

} // namespace vemo::kairon::pilot_deck
