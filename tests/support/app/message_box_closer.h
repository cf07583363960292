// Closes every message box the event loop shows by pressing a chosen button
// (Ok unless told otherwise; a box without it is closed without an answer),
// noting its title and text. GUI thread.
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
    explicit MessageBoxCloser(QMessageBox::StandardButton press = QMessageBox::Ok)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, press] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            boxes.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
            if (QAbstractButton* button = box->button(press))
                button->click();
            else
                box->done(QMessageBox::NoButton);
        });
        timer_.start(10);
    }

    std::vector<std::string> boxes;

private:
    QTimer timer_;
};

} // namespace vemo::kairon::pilot_deck::test
