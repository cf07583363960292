#include "program/command_bar.h"

#include <QColor>
#include <QHash>

namespace vemo::kairon::pilot_deck::test {
namespace {

// The command strip's buttons, flat or raised, are what is drawn on it
// between their top and bottom.
constexpr int buttonRowY = 45;
constexpr int buttonTop = 38;
constexpr int buttonBottom = 118;
constexpr int shortestButton = 20;
// A button's icon and label stand together; the next button's stand apart.
constexpr int buttonGap = 12;

bool differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > 6 || std::abs(qGreen(a) - qGreen(b)) > 6 ||
           std::abs(qBlue(a) - qBlue(b)) > 6;
}

QRgb mostFrequentColour(const QImage& image, int y)
{
    QHash<QRgb, int> counts;
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

} // namespace

QVector<QRect> commandButtons(const QImage& window)
{
    QVector<QRect> buttons;
    const QRgb bar = mostFrequentColour(window, buttonRowY);
    int first = -1;
    int last = -1;
    auto close = [&] {
        if (first >= 0 && last - first + 1 >= shortestButton)
            buttons.append(QRect(first, buttonTop, last - first + 1, buttonBottom - buttonTop));
        first = last = -1;
    };
    for (int x = 0; x < window.width(); ++x) {
        bool drawn = false;
        for (int y = buttonTop; y <= buttonBottom && !drawn; ++y) drawn = differs(window.pixel(x, y), bar);
        if (!drawn) continue;
        if (first >= 0 && x - last > buttonGap) close();
        if (first < 0) first = x;
        last = x;
    }
    close();
    return buttons;
}

} // namespace vemo::kairon::pilot_deck::test
