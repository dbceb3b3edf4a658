#pragma once
// The drawing surface of the plotter. The Qt front end draws on a QImage, the
// tests record what is drawn; the plot logic sees only this interface.

#include <cstdint>
#include <string>

namespace qv {

using Color = std::uint32_t;  // 0xRRGGBB

enum class PenStyle { Solid, Dot };  // Dot: one pixel on, two off

struct TextExtent {
    int cx = 0, cy = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // A new picture of w x h pixels; its contents are undefined until filled.
    virtual void resize(int w, int h) = 0;
    // Paints the whole picture in one colour.
    virtual void fill(Color c) = 0;
    // Pixels outside the picture are ignored, here and in line and text.
    virtual void setPixel(int x, int y, Color c) = 0;
    // A one-pixel line that includes both end points (see LineRaster.h).
    virtual void line(int x1, int y1, int x2, int y2, Color c, PenStyle style = PenStyle::Solid) = 0;
    // Text whose top-left corner is (x, y), on a transparent background.
    virtual void text(int x, int y, const std::string& s, Color c) = 0;
    virtual TextExtent textExtent(const std::string& s) = 0;
};

}  // namespace qv
