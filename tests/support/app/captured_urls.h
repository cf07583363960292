// Catches what the program asks the desktop to open: while it lives, every
// "https", "http", "mailto" and "file" URL given to QDesktopServices::openUrl is kept here
// instead of reaching a browser or mail program. GUI thread.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace vemo::kairon::pilot_deck::test {

class CapturedUrls : public QObject {
    Q_OBJECT
public:
    CapturedUrls();
    ~CapturedUrls() override;

    const QStringList& urls() const { return urls_; }

public slots:
    void open(const QUrl& url);

private:
    QStringList urls_;
};

} // namespace vemo::kairon::pilot_deck::test
