// What the five area dialogs share: the rectangle built from a drawn line or
// an existing area, the Start, End and Length fields, the width field and its
// check, and the warnings (through the prompt runner). The caller makes one
// dialog per use: construct, setStartEnd or loadArea, run, applyToArea only
// when accepted. GUI thread.
#pragma once

#include "core/metadata.h"
#include "core/vector2f.h"
#include "features/artifact_provider/rectangle_area.h"

#include <QDialog>

class QDoubleSpinBox;
class QLineEdit;

namespace vemo::kairon::pilot_deck {

class AreaDialog : public QDialog {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;

    // Shows the points; the area will run from start to end.
    void setStartEnd(const core::Vector2f& start, const core::Vector2f& end);
    // The area's geometry, then the kind's keys; unreadable keys keep the defaults.
    void loadArea(const RectangleArea& area);
    // Usage, rectangle and the kind's keys; the id and all other keys stay.
    void applyToArea(RectangleArea& area) const;

protected:
    struct GeometryFields {
        QLineEdit* start;
        QLineEdit* end;
        QLineEdit* length;
        QDoubleSpinBox* width;
    };

    AreaDialog(QWidget* parent, features::artifact_provider::ArtifactUsage usage);
    // Builds the form; every form names its geometry fields alike.
    template <class Form>
    void setUpForm(Form& form)
    {
        form.setupUi(this);
        bindGeometry({form.lineEditStart, form.lineEditEnd, form.lineEditLength, form.spinBoxWidth});
    }

    virtual void loadKeys(const core::Metadata& metadata) = 0;
    virtual void applyKeys(core::Metadata& metadata) const = 0;

    // The half width from the width field, in single precision.
    void takeHalfWidth();
    // False, with the warning shown, for a width below 0.02 m.
    bool checkMinimumWidth() const;
    // A warning box titled "Error"; messages are translated in the QObject context.
    static void warn(const QString& text);

    core::Vector2f start_ = core::Vector2f::Zero();
    core::Vector2f end_ = core::Vector2f::Zero();
    float halfWidth_ = 0;

private:
    void bindGeometry(const GeometryFields& fields);
    void fitToContents();

    const features::artifact_provider::ArtifactUsage usage_;
    GeometryFields fields_{};
};

} // namespace vemo::kairon::pilot_deck
