/*
 * Routes four URL schemes of QDesktopServices to the object's open slot, which Qt finds by its
 * name, and keeps each URL as text in order of arrival.
 */
#include "support/app/captured_urls.h"

#include <QDesktopServices>

namespace vemo::kairon::pilot_deck::test {

CapturedUrls::CapturedUrls()
{
    QDesktopServices::setUrlHandler("https", this, "open");
    QDesktopServices::setUrlHandler("http", this, "open");
    QDesktopServices::setUrlHandler("mailto", this, "open");
    QDesktopServices::setUrlHandler("file", this, "open");
}

CapturedUrls::~CapturedUrls()
{
    // Each scheme set in the constructor is given back before the receiver goes.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("mailto");
    QDesktopServices::unsetUrlHandler("file");
}

void CapturedUrls::open(const QUrl& url)
{
    urls_.push_back(url.toString());
}

} // namespace vemo::kairon::pilot_deck::test
