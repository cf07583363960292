// The command base of every area kind: one typed row (id, name, button text,
// tooltip, icon, sort key, flags) over the host's command base, the kind's
// translated category, and an execute that lets no exception out. The
// operations are in area_commands.h:
//   class DrawCoverageAreaCommand
//       : public AreaDrawCommand<DrawCoverageAreaCommand, CoverageAreaPlugin, CoverageAreaPainter> { ... };
// GUI thread.
#pragma once

#include "host_api/commands/command_base.h"
#include "features/artifact_provider/artifact_usage.h"

#include <QCoreApplication>
#include <QString>

#include <exception>
#include <string>
#include <utility>

namespace vemo::kairon::pilot_deck {

// What every command of one plug-in shares.
struct AreaCommandKind {
    features::artifact_provider::ArtifactUsage usage;
    // Translated.
    const char* category;
    // "Failed to add %1 area:%2" and "Failed to update ..." name it; empty for
    // the maintenance kind, which shows neither.
    const char* addFailureText;
    const char* updateFailureText;
};

struct AreaCommandRow {
    const char* id;
    const char* name;
    // Translated; "\n" breaks the button.
    const char* text;
    // Null: the button text is the tooltip too.
    const char* tooltip;
    const char* icon;
    int key;
    // 1: checkable, the workmode commands.
    int flags;
};

inline QString areaText(const char* text) { return QCoreApplication::translate("QObject", text); }

template <class T, class Plugin>
class AreaCommandBase : public detail::CommandBase<T> {
public:
    std::string getId() override { return row_.id; }
    std::string getName() override { return row_.name; }
    bool isInMenu() override { return true; }
    std::string getCategory() override { return areaText(kind_.category).toStdString(); }
    int getMenuOrder() override { return row_.key; }
    bool isOnMap() override { return false; }
    int getMapGroup() override { return 255; }
    int getMapOrder() override { return 255; }
    int getButtonFlags() override { return row_.flags; }
    bool isChecked() override { return checked_; }
    void setChecked(const bool& checked) override { checked_ = checked; }
    std::string getIcon(const std::string&) override { return row_.icon; }
    // A row with its own tooltip answers it for "tooltip" and its text for any other key.
    std::string getText(const std::string& key) override
    {
        const char* text = row_.tooltip && key == "tooltip" ? row_.tooltip : row_.text;
        return areaText(text).toStdString();
    }
    int getAutoRepeatDelay() override { return 300; }
    int getAutoRepeatInterval() override { return 300; }

    int execute(boost::shared_ptr<IHistoryManager>) override
    {
        guarded("execute", [this] { run(); });
        return 0;
    }

protected:
    AreaCommandBase(boost::shared_ptr<Plugin> owner, const AreaCommandRow& row, const AreaCommandKind& kind)
        : detail::CommandBase<T>(owner), owner_(std::move(owner)), row_(row), kind_(kind)
    {
    }

    virtual void run() = 0;

    const boost::shared_ptr<Plugin>& owner() const { return owner_; }
    const AreaCommandKind& kind() const { return kind_; }
    int usage() const { return int(kind_.usage); }
    // Qt carries no exception through its event loop: callbacks and execute end here.
    template <class Call>
    void guarded(const char* where, Call call) const
    {
        try {
            call();
        } catch (const std::exception& error) {
            this->logger().error("%s: %s", where, error.what());
        } catch (...) {
            this->logger().error("%s: unknown failure", where);
        }
    }

private:
    const boost::shared_ptr<Plugin> owner_;
    const AreaCommandRow& row_;
    const AreaCommandKind& kind_;
    bool checked_ = false;
};

} // namespace vemo::kairon::pilot_deck
