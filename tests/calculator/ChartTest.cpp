// The survival chart: its points from the mortality percents, its colours and
// its drawing order.
#include <QImage>
#include <QPainter>

#include <climits>

#include "SurvivalChart.h"
#include "WindowFixture.h"

namespace {
QImage render(const chart::ChartData& data)
{
    QImage image(925, 615, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    chart::draw(p, data);
    return image;
}
int redPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 480; x < 800; ++x)
            n += image.pixel(x, y) == qRgb(255, 0, 0);
    return n;
}
} // namespace

TEST(SurvivalChart, PointsFromMortalityPercents)
{
    const auto pts = chart::curvePoints({1, 2, 4, 8, 12, 16, 21});
    const std::array<QPoint, 8> expected{QPoint(525, 40), QPoint(535, 41), QPoint(545, 42), QPoint(565, 44),
                                         QPoint(605, 48), QPoint(645, 52), QPoint(685, 56), QPoint(725, 61)};
    EXPECT_EQ(pts, expected);
    EXPECT_EQ(chart::curvePoints({100, 100, 100, 100, 100, 100, 100})[7], QPoint(725, 140));
    // Unclamped, and no overflow at the integer limits.
    EXPECT_EQ(chart::curvePoints({-10, 0, 0, 0, 0, 0, 0})[1], QPoint(535, 30));
    EXPECT_EQ(chart::curvePoints({INT_MAX, 0, 0, 0, 0, 0, 0})[1].y(), INT_MAX);
    EXPECT_EQ(chart::curvePoints({INT_MIN, 0, 0, 0, 0, 0, 0})[1].y(), INT_MIN + 40);
}

TEST(SurvivalChart, InterventionRedBaselineOnTopInTheSavedColour)
{
    chart::ChartData data;
    data.intervention = {10, 20, 30, 40, 50, 60, 70};
    QImage image = render(data);
    EXPECT_EQ(image.pixel(725, 110), qRgb(255, 0, 0));  // intervention at 5 years
    EXPECT_EQ(image.pixel(700, 40), qRgb(0, 0, 0));     // baseline on the top grid line
    EXPECT_EQ(image.pixel(650, 140), qRgb(0, 0, 0));    // axis

    // Where the curves coincide only the baseline shows.
    data.baseline = data.intervention;
    EXPECT_EQ(redPixels(render(data)), 0);

    // A curve that is not available is not drawn.
    data.baseline = {};
    data.interventionAvailable = false;
    EXPECT_EQ(redPixels(render(data)), 0);
    data.interventionAvailable = true;
    data.baselineAvailable = false;
    image = render(data);
    EXPECT_GT(redPixels(image), 0);
    EXPECT_EQ(image.pixel(725, 110), qRgb(255, 0, 0));
}

TEST_F(WindowTest, WindowDrawsItsCurvesFromTheProperties)
{
    const QImage image = w->content()->grab().toImage();
    // Both default curves coincide: 55% mortality at five years.
    ASSERT_EQ(w->mort5int, 55);
    const QRgb end = image.pixel(725, 40 + 55);
    EXPECT_NE(end, qRgb(255, 0, 0));
    EXPECT_LT(qGray(end), 128);

    // A planned beta-blocker lowers the intervention mortality: the red curve
    // ends above the black one.
    click("newbblocker");
    ASSERT_LT(w->mort5int, w->mort5comp);
    const QImage after = w->content()->grab().toImage();
    EXPECT_EQ(after.pixel(725, 40 + w->mort5int), qRgb(255, 0, 0));
}
