// A 2D overlay painter for layer tests: journals every call ("image 88 168 24
// 32", "text 114 168 Desk"), keeping each drawn image and font so a test can
// tell which icon was used, without drawing anything. GUI thread.
#pragma once

#include "host_api/layers/i_layer2d_painter.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class RecordingLayer2dPainter : public ILayer2dPainter {
public:
    struct Text {
        Layer2dPoint at;
        std::wstring text;
        boost::shared_ptr<ILayer2dFont> font;
        uint32_t textColor = 0;
        uint32_t backgroundColor = 0;
        uint32_t borderColor = 0;
    };

    void drawImage(const Layer2dRect& rect, boost::shared_ptr<ILayer2dImage> image) override;
    void drawText(const Layer2dPoint& point, const std::wstring& text, boost::shared_ptr<ILayer2dFont> font,
                  uint32_t textColor, uint32_t backgroundColor, uint32_t borderColor) override;

    const std::vector<std::string>& journal() const { return journal_; }
    // In drawing order.
    const std::vector<boost::shared_ptr<ILayer2dImage>>& images() const { return images_; }
    const std::vector<Text>& texts() const { return texts_; }
    void clear();

private:
    std::vector<std::string> journal_;
    std::vector<boost::shared_ptr<ILayer2dImage>> images_;
    std::vector<Text> texts_;
};

} // namespace vemo::kairon::pilot_deck::test
