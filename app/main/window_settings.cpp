/*
 * Carries the window's size, full-screen mode and account name between the configuration and the
 * program. Each value is read as text with a fallback, so a null configuration takes the same path
 * as a missing key. The account name comes out of stored JSON and is then marked according to the
 * login status.
 */
#include "main/window_settings.h"

#include "host_api/services/i_config_manager.h"
#include "main/main_window_context.h"
#include "system/util/json_text.h"

#include <json/json.h>

#include <QMainWindow>

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

QString storedText(IConfigManager* config, const char* key, const char* fallback)
{
    // A null config gives an empty optional, which the next line treats like a missing key.
    const auto value = config ? config->getValue(key) : boost::none;
    return value ? *value : QString(fallback);
}

// The "display_name" of stored user information; empty when it does not parse.
QString displayName(const QString& userInfo)
{
    const std::string text = userInfo.toStdString();
    Json::Value root;
    // The root must be an object before a member is looked up by name; a valid array or number
    // gives an empty name too.
    if (text.empty() || !system::util::parseJsonText(text, root) || !root.isObject()) return {};
    const Json::Value& name = root["display_name"];
    return name.isString() ? QString::fromStdString(name.asString()) : QString();
}

} // namespace

WindowSettings readWindowSettings(IConfigManager* config)
{
    WindowSettings settings;
    settings.fullScreen = storedText(config, "window.full_screen_mode", "false") == "true";
    settings.height = storedText(config, "window.height", "768").toInt();
    settings.width = storedText(config, "window.width", "1024").toInt();
    const QString name = displayName(storedText(config, "login_userInfo", ""));
    // Only the exact text "true" counts as logged in. An empty name stays empty, so the offline
    // suffix never stands alone.
    if (storedText(config, "login_status", "false") == "true")
        settings.userName = name;
    else
        settings.userName = name.isEmpty() ? QString() : mainWindowText("%1 (Offline Mode)").arg(name);
    return settings;
}

void saveWindowSettings(IConfigManager& config, const QMainWindow& window)
{
    // A window of 900 × 600 is stored as 1024 × 768.
    config.setValue("window.height", std::max(window.height(), 768));
    config.setValue("window.width", std::max(window.width(), 1024));
    config.setValue("window.full_screen_mode", window.isFullScreen());
}

} // namespace vemo::kairon::pilot_deck
