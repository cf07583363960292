/*
 * Turns a page name into a full address through the configured pattern and hands it to the
 * desktop's browser, with the settings read afresh at each call.
 */
#include "cloud/account_web_page.h"

#include "cloud/cloud_settings.h"
#include "context/application_context.h"
#include "system/util/logger.h"

#include <QDesktopServices>
#include <QUrl>

namespace vemo::kairon::pilot_deck {

bool openAccountWebPage(const QString& page, const boost::shared_ptr<context::IContext>& context)
{
    const QString pattern =
        readCloudSettings(context ? context : context::getApplicationContext()).accountWebPagePattern;
    if (pattern.isEmpty()) {
        system::util::Logger("NrvnCloudLogin")
            .info("no account web page address is set; \"%s\" is not opened", page.toStdString().c_str());
        return false;
    }
    // True means the desktop accepted the request, not that the page loaded.
    return QDesktopServices::openUrl(QUrl(pattern.arg(page)));
}

} // namespace vemo::kairon::pilot_deck
