#pragma once
// The printer as the printouts see it: one page at a time, measured in
// twips (1/1440 inch) from the top-left corner of the printable area, with
// a current font. The Qt side draws on QPrinter; tests record every call.

#include <cstdint>
#include <string>
#include <vector>

#include "formulas/font_settings.h"

namespace zb {

// A picture to print: pixels row by row, 0xAARRGGBB each.
struct PrintPicture {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels;
};

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // The paper in the orientation chosen.
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;
    // The size of one printer dot.
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;

    virtual void setFont(const FontEntry& font) = 0;
    // Width of a text and height of one line in the current font.
    virtual double textWidth(const std::string& text) = 0;
    virtual double textHeight(const std::string& text) = 0;

    // A text whose top-left corner is at (x, y), in the current font.
    virtual void drawText(double x, double y, const std::string& text) = 0;
    // A black line, `dots` printer dots wide.
    virtual void drawLine(double x1, double y1, double x2, double y2, int dots) = 0;
    // The picture stretched into the rectangle.
    virtual void drawPicture(const PrintPicture& picture, double x, double y, double width, double height) = 0;

    virtual void newPage() = 0;
    // Ends the document and hands it on; false (with the reason) when the
    // printer did not take it.
    virtual bool finish(std::string& error) = 0;
    // Drops the document after a failure.
    virtual void abort() = 0;
};

}  // namespace zb
