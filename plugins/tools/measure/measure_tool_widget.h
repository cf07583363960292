// The measuring form: start and end point, distance and heading, typed or
// picked on the map, and one of them computed from the others. Values are
// shown with six significant digits; an empty edit is an unset value. Its
// error boxes go through the prompt runner. GUI thread.
#pragma once

#include <QDoubleValidator>
#include <QWidget>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

class QGridLayout;
class QLineEdit;
class QToolButton;

namespace vemo::kairon::pilot_deck {

class MeasurePlugin;

// What the form computes once a picked point is stored.
enum MeasureCalc : int { calcNone = 0, calcStartPoint = 1, calcEndPoint = 2, calcDistanceAndTheta = 3 };

class MeasureToolWidget : public QWidget {
    Q_OBJECT

public:
    explicit MeasureToolWidget(boost::shared_ptr<MeasurePlugin> plugin, QWidget* parent = nullptr);
    ~MeasureToolWidget() override;

signals:
    void signalStartPointPicked(double startX, double startY, int calcReq);
    void signalEndPointPicked(double endX, double endY, int calcReq);

public slots:
    void onSigStartPointPicked(double startX, double startY, int calcReq);
    void onSigEndPointPicked(double endX, double endY, int calcReq);

private slots:
    void onBtnPickStartAndEndPointClicked();
    void onBtnPickStartPointClicked();
    void onBtnPickEndPointClicked();
    void onBtnCalculateStartPointClicked();
    void onBtnCalculateEndPointClicked();
    void onBtnCalculateDistanceAndThetaClicked();
    void onLnedtStartXTextEdited(const QString& strVal);
    void onLnedtStartYTextEdited(const QString& strVal);
    void onLnedtEndXTextEdited(const QString& strVal);
    void onLnedtEndYTextEdited(const QString& strVal);
    void onLnedtDistanceTextEdited(const QString& strVal);
    void onLnedtThetaTextEdited(const QString& strVal);

private:
    using Value = boost::optional<double>;
    struct Named {
        const char* name;
        const Value* value;
    };

    QLineEdit* addValueRow(int row, const char* labelName, const char* text, const char* editName);
    QToolButton* addButton(int row, int column, const char* name, const char* text);
    // False, with the box naming the first unset value, when one is unset.
    bool checkInputs(std::initializer_list<Named> inputs);
    void runCalculation(int calcReq);
    void calculateStartPoint();
    void calculateEndPoint();
    void calculateDistanceAndTheta();
    void pick(int pickMode, int calcReq);
    void refresh();

    const boost::shared_ptr<MeasurePlugin> plugin_;
    QDoubleValidator validator_;
    QWidget* container_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QLineEdit* lnedtStartX_ = nullptr;
    QLineEdit* lnedtStartY_ = nullptr;
    QLineEdit* lnedtEndX_ = nullptr;
    QLineEdit* lnedtEndY_ = nullptr;
    QLineEdit* lnedtDistance_ = nullptr;
    QLineEdit* lnedtTheta_ = nullptr;
    Value startX_, startY_, endX_, endY_, distance_, theta_;
};

} // namespace vemo::kairon::pilot_deck
