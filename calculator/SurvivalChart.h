#pragma once
// The survival chart: both survival curves over five years, drawn at fixed
// window coordinates right of the Intervention results. The curves come from
// the seven integer mortality percents of each scenario; the chart computes
// nothing else.

#include <QColor>
#include <QPoint>

#include <array>
#include <cstdint>

class QPainter;

namespace chart {

inline constexpr QPoint kOrigin{525, 40};   // time 0, survival 100%
inline constexpr int kPixelsPerYear = 40;
inline constexpr int kAxisEndX = 775;       // 6.25 years
inline constexpr int kAxisY = 140;          // survival 0%
inline const QColor kInterventionColor{0xFF, 0x00, 0x00};

// Mortality percents at 0.25, 0.5, 1, 2, 3, 4 and 5 years.
using MortalityPoints = std::array<std::int32_t, 7>;

// The polyline of one scenario: the origin, then one point per horizon at
// x = 525 + 40 t and y = 40 + mortality. Values are not clamped; a value so
// large that its y would leave the int range is held at the range's edge.
std::array<QPoint, 8> curvePoints(const MortalityPoints& mortality);

struct ChartData {
    MortalityPoints intervention{};
    MortalityPoints baseline{};
    bool interventionAvailable = true;  // false: that curve is not drawn
    bool baselineAvailable = true;
};

// Draws axes, grid, ticks, labels and both curves with the painter as it
// comes: its pen colour is the colour of everything but the red Intervention
// curve, its font that of the labels. The Baseline curve is drawn last, so it
// shows wherever the curves coincide.
void draw(QPainter& painter, const ChartData& data);

} // namespace chart
