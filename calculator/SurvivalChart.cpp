/*
 * Draws the survival chart onto a painter at fixed window coordinates: axes, grid, ticks and
 * labels, then each available curve. curvePoints turns a curve into eight points from the origin,
 * adding each mortality percent to the origin's y, so higher mortality plots lower.
 */
#include "SurvivalChart.h"

#include <QPainter>

#include <climits>

namespace chart {

namespace {
// The x of each horizon is 525 + 40 t, so 0.25 years gives 535 and 5 years gives 725.
constexpr std::array<int, 7> kHorizonX{535, 545, 565, 605, 645, 685, 725};

int yOf(std::int32_t mortality)
{
    // The sum is taken in 64 bits: a mortality of 30 gives y 70, and a sum above INT_MAX is held
    // at INT_MAX.
    const std::int64_t y = static_cast<std::int64_t>(kOrigin.y()) + mortality;
    return y > INT_MAX ? INT_MAX : static_cast<int>(y);
}

void setPen(QPainter& p, const QColor& colour, int width)
{
    QPen pen(colour);
    pen.setWidth(width);
    p.setPen(pen);
}

void drawCurve(QPainter& p, const MortalityPoints& mortality)
{
    const auto points = curvePoints(mortality);
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        p.drawLine(points[k], points[k + 1]);
}
} // namespace

std::array<QPoint, 8> curvePoints(const MortalityPoints& mortality)
{
    std::array<QPoint, 8> points;
    points[0] = kOrigin;
    for (std::size_t h = 0; h < mortality.size(); ++h)
        points[h + 1] = QPoint(kHorizonX[h], yOf(mortality[h]));
    return points;
}

void draw(QPainter& p, const ChartData& data)
{
    // The incoming pen colour draws everything but the Intervention curve, so it is read before
    // the red pen replaces it.
    const QColor saved = p.pen().color();

    setPen(p, saved, 2);
    p.drawLine(525, 37, 525, kAxisY);
    p.drawLine(525, kAxisY, kAxisEndX, kAxisY);

    setPen(p, saved, 1);
    for (int y : {40, 65, 90, 115})
        p.drawLine(525, y, kAxisEndX, y);
    for (int x : {565, 605, 645, 685, 725})
        p.drawLine(x, kAxisY, x, kAxisY + 3);

    p.drawText(QPoint(495, 50), QStringLiteral("100"));
    p.drawText(QPoint(505, 150), QStringLiteral("0"));
    p.drawText(QPoint(745, 155), QStringLiteral("Years"));
    static const char* const kYears[] = {"1", "2", "3", "4", "5"};
    // Each year label starts 4 pixels left of its tick: the label for the tick at 565 + 40k is
    // placed at 561 + 40k.
    for (int k = 0; k < 5; ++k)
        p.drawText(QPoint(561 + 40 * k, 156), QString::fromLatin1(kYears[k]));

    setPen(p, kInterventionColor, 1);
    if (data.interventionAvailable)
        drawCurve(p, data.intervention);

    setPen(p, saved, 1);
    if (data.baselineAvailable)
        drawCurve(p, data.baseline);
}

} // namespace chart
