// The coordinate dialog of the scheduling-point panels and of Leave Elevator:
// x and y in metres, which the spin boxes clamp to -999 .. 999.99. One
// template over the point a member holds:
//   if (const auto point = inputDestinationDlg::ask(start)) ...
// GUI thread.
#pragma once

#include "core/location.h"
#include "core/vector2f.h"

#include <boost/optional.hpp>

#include <QDialog>

#include <memory>

namespace Ui {
class InputDestination;
}

namespace vemo::kairon::pilot_deck {

namespace detail {

// The form and its OK slot; Q_OBJECT cannot sit on the template.
class InputDestinationForm : public QDialog {
    Q_OBJECT

public:
    ~InputDestinationForm() override;

protected:
    explicit InputDestinationForm(QWidget* parent);

    void setSpinBoxes(double x, double y);
    // What OK took, or what the spin boxes were set to before.
    double takenX() const { return x_; }
    double takenY() const { return y_; }

private slots:
    void onButtonOK();

private:
    std::unique_ptr<Ui::InputDestination> ui_;
    double x_ = 0;
    double y_ = 0;
};

template <class Point>
struct DestinationPoint;

template <>
struct DestinationPoint<core::Vector2f> {
    static double x(const core::Vector2f& point) { return double(point.x()); }
    static double y(const core::Vector2f& point) { return double(point.y()); }
    static core::Vector2f make(double x, double y) { return core::Vector2f(float(x), float(y)); }
};

template <>
struct DestinationPoint<core::Location> {
    static double x(const core::Location& point) { return point.x; }
    static double y(const core::Location& point) { return point.y; }
    static core::Location make(double x, double y) { return core::Location{x, y, 0}; }
};

} // namespace detail

template <class Point>
class InputDestinationDialog : public detail::InputDestinationForm {
public:
    using Coordinates = detail::DestinationPoint<Point>;

    explicit InputDestinationDialog(QWidget* parent = nullptr) : InputDestinationForm(parent) {}

    void setPosition(const Point& point) { setSpinBoxes(Coordinates::x(point), Coordinates::y(point)); }
    // Read once the dialog was accepted; z stays 0.
    Point position() const { return Coordinates::make(takenX(), takenY()); }

    // Runs a dialog without parent from start through the prompt runner; none when cancelled.
    static boost::optional<Point> ask(const Point& start);
};

// The restricted member: x and y in single precision.
using InputDestinationDlg = InputDestinationDialog<core::Vector2f>;
// The elevator member: a location with z 0.
using inputDestinationDlg = InputDestinationDialog<core::Location>;

extern template class InputDestinationDialog<core::Vector2f>;
extern template class InputDestinationDialog<core::Location>;

} // namespace vemo::kairon::pilot_deck
