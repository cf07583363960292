// Closes every message box the event loop shows, noting its title and text.
// GUI thread.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class MessageBoxCloser {
public:
    MessageBoxCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            boxes.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start(10);
    }

    std::vector<std::string> boxes;

private:
    QTimer timer_;
};

} // namespace vemo::kairon::pilot_deck::test
