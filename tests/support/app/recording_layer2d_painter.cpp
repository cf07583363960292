/*
 * Turns each draw call into one journal line and keeps the image or text in a list of its own, so
 * the journal alone holds the order between the two kinds.
 */
#include "recording_layer2d_painter.h"

#include <QString>

namespace vemo::kairon::pilot_deck::test {

void RecordingLayer2dPainter::drawImage(const Layer2dRect& rect, boost::shared_ptr<ILayer2dImage> image)
{
    journal_.push_back("image " + std::to_string(rect.x) + " " + std::to_string(rect.y) + " " +
                       std::to_string(rect.width) + " " + std::to_string(rect.height));
    images_.push_back(std::move(image));
}

void RecordingLayer2dPainter::drawText(const Layer2dPoint& point, const std::wstring& text,
                                       boost::shared_ptr<ILayer2dFont> font, uint32_t textColor,
                                       uint32_t backgroundColor, uint32_t borderColor)
{
    // The wide text becomes UTF-8 in the journal line, while texts_ keeps it wide, with its font
    // and colours.
    journal_.push_back("text " + std::to_string(point.x) + " " + std::to_string(point.y) + " " +
                       QString::fromStdWString(text).toStdString());
    texts_.push_back({point, text, std::move(font), textColor, backgroundColor, borderColor});
}

void RecordingLayer2dPainter::clear()
{
    journal_.clear();
    images_.clear();
    texts_.clear();
}

} // namespace vemo::kairon::pilot_deck::test
