/*
 * Measures contrast from the relative luminance of two colours and, where a text colour falls
 * short, searches for the smallest shift towards white or black that reaches readableContrast.
 */
#include "host_api/widgets/text_contrast.h"

#include <algorithm>
#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

double linear(double channel)
{
    // Undoes the sRGB gamma of a channel in 0 to 1, since luminance is a weighted sum of linear
    // light.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    // Taking the larger luminance on top makes the order of the arguments irrelevant. Black on
    // white gives 1.05 / 0.05 = 21, and the added 0.05 keeps the divisor above zero.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableTextColour(const QColor& text, const QColor& background)
{
    if (contrastRatio(text, background) >= readableContrast) return text;
    // The better of the two always reaches 4.5: even at the background luminance where they tie,
    // about 0.18, each gives about 4.58.
    const QColor end = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background) ? Qt::white : Qt::black;
    // The least share of end in 1/64 steps; the end colour itself when none is enough.
    for (int step = 1; step < 64; ++step) {
        const QColor candidate = mixed(text, end, step / 64.0);
        if (contrastRatio(candidate, background) >= readableContrast) return candidate;
    }
    return end;
}

} // namespace vemo::kairon::pilot_deck
