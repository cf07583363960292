// A one-line label that gives up room when its layout has none: a text too
// wide for the label's width shows cut, ending in "…", and the whole text is
// then the label's tool tip; a text that fits shows whole, without one. The
// label asks for its whole text's width but makes do with the ellipsis alone.
// GUI thread.
#pragma once

#include <QLabel>
#include <QString>

namespace vemo::kairon::pilot_deck {

class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // Use these, not QLabel's setText and text, which hold the shown part.
    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }
    bool isElided() const { return text() != fullText_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    QString fullText_;
};

} // namespace vemo::kairon::pilot_deck
