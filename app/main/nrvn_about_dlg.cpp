/*
 * Builds a fixed-size dialog entirely in code and opens a web page when its icon is clicked. The
 * constructor stacks three rows, for the icon, the texts and the button, and centres each between
 * two expanding spacers. A click on the icon asks makerPage() for the address, which is put
 * together from the configuration at that moment, and hands it to the desktop only if it is
 * usable. The dialog keeps no state of its own between clicks.
 */
#include "main/nrvn_about_dlg.h"

#include "main/find_service.h"

#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {
namespace {

// Starts a row with its left spacer. Add the row's widgets next and call closeRow() last with the
// same width: the two expanding spacers then share the spare room equally and the content stays
// centred.
QHBoxLayout* spacedRow(const char* name, int spacerWidth)
{
    auto* layout = new QHBoxLayout;
    layout->setObjectName(name);
    layout->setSpacing(6);
    layout->addItem(new QSpacerItem(spacerWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return layout;
}

void closeRow(QHBoxLayout* layout, int spacerWidth)
{
    layout->addItem(new QSpacerItem(spacerWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

} // namespace

NrvnAboutDlg::NrvnAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("NrvnAboutDlg");
    setWindowTitle(tr("About Norvane"));
    setWindowIcon(QIcon(":/NrvnPilotDeck/res/Norvane.png"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(524, 265);

    // The widgets sit straight on the dialog, which takes the layout.
    QWidget* container = this;
    auto* layout = new QVBoxLayout;
    layout->setObjectName("aboutLayout");
    layout->setSpacing(15);
    layout->setContentsMargins(25, 25, 25, 25);

    QHBoxLayout* iconRow = spacedRow("horizontalLayout", 40);
    auto* icon = new QToolButton(container);
    icon->setObjectName("btnNorvaneIcon");
    icon->setMinimumSize(38, 38);
    icon->setLayoutDirection(Qt::LeftToRight);
    icon->setIcon(QIcon(":/NrvnPilotDeck/res/AboutNorvane.png"));
    icon->setIconSize(QSize(32, 32));
    iconRow->addWidget(icon);
    closeRow(iconRow, 40);
    layout->addLayout(iconRow);

    QHBoxLayout* textRow = spacedRow("horizontalLayout_3", 20);
    auto* texts = new QVBoxLayout;
    texts->setObjectName("verticalLayout");
    texts->setSpacing(6);
    auto* product = new QLabel(tr("Norvane Pilotdeck %1").arg(version), container);
    product->setObjectName("lblCorpProdName");
    product->setAlignment(Qt::AlignCenter);
    auto* notice = new QLabel(tr("Copyright (C) Norvane Robotics. All rights reserved.\n"
                                 "Visit the Norvane web site for news, manuals and support."),
                              container);
    notice->setObjectName("lblAboutNorvane");
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    notice->setMinimumSize(320, 36);
    texts->addWidget(product);
    texts->addWidget(notice);
    textRow->addLayout(texts);
    closeRow(textRow, 20);
    layout->addLayout(textRow);

    QHBoxLayout* buttonRow = spacedRow("horizontalLayout_2", 40);
    auto* ok = new QPushButton(tr("OK"), container);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    buttonRow->addWidget(ok);
    closeRow(buttonRow, 40);
    layout->addLayout(buttonRow);

    setLayout(layout);
    // Freezes the size given to resize() above, 524 by 265, so the user cannot drag it.
    setFixedSize(width(), height());

    connect(icon, &QToolButton::clicked, this, &NrvnAboutDlg::onBtnNorvaneIconClicked);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Static, so the address can be had without a dialog. The setting is read anew on each call, and a
// changed value counts from the next click on.
QUrl NrvnAboutDlg::makerPage()
{
    const auto config = findService<IConfigManager>(*context::getApplicationContext());
    // A missing config service and a setting that was never stored both lead to the default site.
    // A setting stored as blanks is different: it trims to an empty host and yields an empty URL.
    const auto stored = config ? config->getValue(webSiteKey) : boost::none;
    const QString site = stored ? stored->trimmed() : QString(defaultWebSite);
    // Only a host name: the setting cannot bring its own scheme, user or path.
    QUrl page;
    page.setScheme("https");
    // Strict mode refuses text that is not a plain host, such as one with a slash, a colon and
    // port, or an @. The host then stays empty and the check below returns an empty URL.
    page.setHost(site, QUrl::StrictMode);
    if (site.isEmpty() || !page.isValid() || page.host().isEmpty()) return {};
    // The path passes through the translator, so an installed translation can lead to another page
    // on the same host.
    page.setPath(QCoreApplication::translate("QObject", "/en/%1").arg(QString()));
    return page;
}

void NrvnAboutDlg::onBtnNorvaneIconClicked()
{
    const QUrl page = makerPage();
    if (page.isValid() && !page.isEmpty()) QDesktopServices::openUrl(page);
}

} // namespace vemo::kairon::pilot_deck
