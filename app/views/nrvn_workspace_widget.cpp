/*
 * Switches one layout between a logo and a tab widget as pages come and go. Adding a page while
 * the logo is up brings in the tabs, and removing the last one brings the logo back; closing and
 * floating a page both go through removeWorkspaceTab, so they follow the same path.
 */
#include "views/nrvn_workspace_widget.h"

#include "views/nrvn_main_frm_map_view.h"
#include "widgets/nrvn_tab_bar.h"
#include "widgets/nrvn_tab_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

NrvnWorkspaceWidget::NrvnWorkspaceWidget()
    : layout_(new QVBoxLayout), mapView_(new MapView(this)), logo_(new QLabel(this)), logoPixmap_(logoPath),
      tabs_(new NrvnTabWidget(this))
{
    // The view is a child outside the layout and would otherwise show on top of the logo until it
    // becomes a tab.
    mapView_->hide();
    logo_->setAlignment(Qt::AlignCenter);
    layout_->setContentsMargins(0, 0, 0, 0);
    connect(tabs_, &NrvnTabWidget::tabDblClicked, this, &NrvnWorkspaceWidget::onTabDblClicked_);
    connect(tabs_, &QTabWidget::currentChanged, this, &NrvnWorkspaceWidget::onCurrentTabChanged_);
    setLayout(layout_);
    setMinimumSize(600, 450);
    showLogo();
}

NrvnWorkspaceWidget::~NrvnWorkspaceWidget() = default;

void NrvnWorkspaceWidget::addWorkspaceTab(QWidget* widget, const QString& title)
{
    if (tabs_->indexOf(widget) >= 0) return;
    tabs_->addTab(widget, title);
    if (widget != mapView_) {
        auto* button = addTabCloseButton(tabs_, ":/helpful/res/CloseGray.png", ":/helpful/res/CloseWhite.png", widget);
        connect(button, &QPushButton::clicked, this, &NrvnWorkspaceWidget::onCloseBtnClicked);
    }
    tabs_->setCurrentWidget(widget);
    // isHidden reports the label's own flag, so this also works before the window is shown, when
    // isVisible would be false.
    if (!logo_->isHidden()) showTabs();
}

void NrvnWorkspaceWidget::removeWorkspaceTab(QWidget* widget)
{
    const int index = tabs_->indexOf(widget);
    if (index < 0) return;
    tabs_->removeTab(index);
    if (tabs_->count() == 0) showLogo();
}

void NrvnWorkspaceWidget::onTabDblClicked_(int index)
{
    QWidget* page = tabs_->widget(index);
    if (!page || page == mapView_) return;
    removeWorkspaceTab(page);
    // setParent hides the page, so show has to follow. As a child of this widget, the floating
    // window is destroyed with it.
    page->setParent(this, Qt::Window);
    page->show();
}

void NrvnWorkspaceWidget::onCloseBtnClicked()
{
    auto* button = qobject_cast<NrvnTabButton*>(sender());
    if (!button || !button->page()) return;
    // The page is taken from the button before the tab goes. Closing destroys the page, whereas
    // removeWorkspaceTab alone keeps it.
    QWidget* page = button->page();
    removeWorkspaceTab(page);
    delete page;
}

void NrvnWorkspaceWidget::onCurrentTabChanged_(int index)
{
    // With no tab left the index is -1 and the page null, which reports false.
    QWidget* page = tabs_->widget(index);
    emit setStatusBarVisible(page && page == mapView_);
}

void NrvnWorkspaceWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!logo_->isHidden()) {
        scaleLogo();
    } else if (tabs_->indexOf(mapView_) >= 0) {
        mapView_->syncWindowRect();
    }
}

void NrvnWorkspaceWidget::showLogo()
{
    clearLayout();
    tabs_->hide();
    logo_->show();
    scaleLogo();
    layout_->addWidget(logo_);
}

void NrvnWorkspaceWidget::showTabs()
{
    clearLayout();
    logo_->hide();
    tabs_->show();
    layout_->addWidget(tabs_);
}

void NrvnWorkspaceWidget::clearLayout()
{
    // Deletes the layout items, not the widgets they hold.
    for (int i = layout_->count() - 1; i >= 0; --i) delete layout_->takeAt(i);
}

void NrvnWorkspaceWidget::scaleLogo()
{
    // Scales from the full-size original each time, so repeated resizing does not add up losses.
    logo_->setPixmap(logoPixmap_.scaled(width(), height(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace vemo::kairon::pilot_deck
