// The audit-log plug-in's QObject: the form's own close turns into a queued
// deletion, after the close event has returned. GUI thread.
#pragma once

#include <QObject>

namespace vemo::kairon::pilot_deck::log_view {

class AuditLogPlugin;

class AuditLogPluginSignalAgent : public QObject {
    Q_OBJECT

public:
    explicit AuditLogPluginSignalAgent(AuditLogPlugin* plugin);

signals:
    void signalAfterAuditLogFormClose();

public slots:
    void afterAuditLogFormClose();

private:
    AuditLogPlugin* const plugin_;
};

} // namespace vemo::kairon::pilot_deck::log_view
