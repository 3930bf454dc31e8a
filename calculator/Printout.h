#pragma once
// The printout of the calculator window: one page holding an image of the
// whole window content, chart included, at the page's top-left corner, as wide
// as the page's drawing area and as high as the image's proportions give.

#include <QRect>

#include <cstdint>

class QPainter;
class QWidget;

// The printed height: (pageWidth x pictureHeight, as a 32-bit product) divided
// by pictureWidth, truncated. A picture without width gives 0.
std::int32_t printedHeight(std::int32_t pageWidth, std::int32_t pictureWidth,
                           std::int32_t pictureHeight);

// Draws the window content scaled into (0, 0, pageWidth, printedHeight) of the
// painter's device and returns that rectangle. The content is drawn as
// drawing commands through the painter's transformation, so on a printer or in
// a PDF the captions, values and results stay text and the lines stay lines;
// only the style's own pixmaps print as images.
QRect drawWindowPrintout(QPainter& painter, QWidget& content, std::int32_t pageWidth);
