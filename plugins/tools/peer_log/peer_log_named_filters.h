// The viewer's named filters: the three filter values stored under a name in
// the configuration service, with the list of names, newest first, in
// "peerlog_filter". "default" stands for the default values and is never
// stored. The viewer owns it and answers its Load, Save and Delete buttons
// through it. GUI thread.
#pragma once

#include "tools/peer_log/peer_log_filter.h"

#include <boost/shared_ptr.hpp>

#include <functional>

class QComboBox;

namespace vemo::kairon::pilot_deck {
class IConfigManager;
}

namespace vemo::kairon::pilot_deck::log_view {

class PeerLogNamedFilters {
public:
    // What the filters ask of the viewer.
    struct Viewer {
        // Null without the configuration service: the buttons then do nothing.
        std::function<boost::shared_ptr<IConfigManager>()> config;
        // The values changed: every table is filtered again.
        std::function<void()> reapply;
        // A refused name: the untranslated sentence and the name as typed.
        std::function<void(const char* text, const QString& name)> error;
    };

    // names: the editable box of filter names; filter: the viewer's values.
    PeerLogNamedFilters(QComboBox& names, FilterValues& filter, Viewer viewer);

    // "default" and the stored names; the values become the defaults.
    void fillNames();
    // Back to "default" and its values.
    void reset();
    void load();
    void save();
    void remove();

private:
    QComboBox& names_;
    FilterValues& filter_;
    const Viewer viewer_;
};

} // namespace vemo::kairon::pilot_deck::log_view
