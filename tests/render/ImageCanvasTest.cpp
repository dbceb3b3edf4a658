// The QImage canvas draws what the recording canvas records, pixel for pixel;
// numbers add no colours of their own; picture files round-trip and are
// written whole or not at all.

#include <gtest/gtest.h>

#include "AtomicFiles.h"

#include <QFontInfo>
#include <QImage>
#include <QSet>
#include <filesystem>
#include <fstream>

#include "TempHome.h"
#include "RecordingCanvas.h"
#include "GuiSession.h"
#include "ImageCanvas.h"
#include "PictureWriter.h"
#include "RenderTestSession.h"
#include "graph/BuildGraph.h"

namespace qv {
namespace {

using test::SilentHost;

// Both formulas share one small picture with its centre off the middle. Colours are 0xRRGGBB, and
// the numbers are texts with a decimal comma, as a user would type them.
GraphInputs inputs(const char* formula1, const char* formula2) {
    GraphInputs in;
    in.Width = 320;
    in.Height = 200;
    in.StepText = "0,05";
    in.StepLineText = "1";
    in.CenterXText = "0,4";
    in.CenterYText = "-0,3";
    in.Slots[0] = {true, formula1, 0x0000FF, 0xFFFFFF, true};
    in.Slots[1] = {true, formula2, 0x008000, 0xFF00FF, false};
    in.Foreground = 0x000000;
    in.Background = 0xC0C0C0;
    return in;
}

// Each call starts from a new graph, a new host and its own copy of the inputs, so two canvases
// given the same inputs can be compared without anything left over from the first drawing.
GraphResult draw(Canvas& canvas, GraphInputs in) {
    TMainGraph graph;
    SilentHost host;
    return BuildGraph(graph, in, canvas, host, GraphEnvironment{});
}

TEST(ImageCanvasTest, DrawsTheSamePixelsAsEveryCanvas) {
    // The pairs cover curves with poles and one so steep that a single step of 0,05 in x moves it
    // by 5*10^10, far beyond the picture.
    for (auto [f1, f2] : {std::pair{"tg(x)", "1/(x-1)"}, std::pair{"x*10^12", "2*sin(x)+|x-1|"}}) {
        SCOPED_TRACE(f1);
        GraphInputs in = inputs(f1, f2);
        in.IsVisOpt = false;  // texts are the one thing drawn by Qt
        ImageCanvas image;
        test::RecordingCanvas recorded;
        ASSERT_EQ(draw(image, in).end, GraphResult::Completed);
        ASSERT_EQ(draw(recorded, in).end, GraphResult::Completed);
        const QImage& picture = image.image();
        ASSERT_EQ(picture.size(), QSize(320, 200));
        // The mask drops QImage's alpha byte, as the recording canvas returns plain 0xRRGGBB
        // values.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(picture.pixel(x, y) & 0xFFFFFF, recorded.at(x, y)) << x << "," << y;
    }
}

TEST(ImageCanvasTest, NumbersAreDejaVuSansWithoutAntialiasing) {
    // QFontInfo tells which font was really matched, not which was asked for, so a missing DejaVu
    // Sans fails here instead of being silently replaced.
    EXPECT_EQ(QFontInfo(ImageCanvas::numberFont()).family(), "DejaVu Sans");
    ImageCanvas image;
    ASSERT_EQ(draw(image, inputs("x", "-x")).end, GraphResult::Completed);
    QSet<QRgb> colours;
    const QImage& picture = image.image();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y) & 0xFFFFFF);
    // Exactly foreground, background and the two curve colours. One blended glyph edge would add a
    // fifth, and the slots' second colours must not appear for x and -x.
    EXPECT_EQ(colours, (QSet<QRgb>{0x000000, 0xC0C0C0, 0x0000FF, 0x008000}));

    // A text stands right of and below its corner, not on a baseline there.
    ImageCanvas one;
    one.resize(40, 20);
    one.fill(0xFFFFFF);
    one.text(5, 3, "1", 0x000000);
    int black = 0, above = 0;
    // The conditional picks the counter to increase: black pixels left of x = 5 or over y = 3 go
    // to above, the rest to black. Requiring more than 4 in black shows that the digit was drawn
    // at all.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if ((one.image().pixel(x, y) & 0xFFFFFF) == 0) (y < 3 || x < 5 ? above : black)++;
    EXPECT_GT(black, 4);
    EXPECT_EQ(above, 0);
}

TEST(ImageCanvasTest, SmoothPicturesAreAntialiasedAndDrawnAtTheDevicesResolution) {
    ImageCanvas smooth;
    smooth.setSmooth(true);
    ASSERT_EQ(draw(smooth, inputs("x", "-x")).end, GraphResult::Completed);
    QSet<QRgb> colours;
    for (int y = 0; y < smooth.image().height(); ++y)
        for (int x = 0; x < smooth.image().width(); ++x) colours.insert(smooth.image().pixel(x, y) & 0xFFFFFF);
    // The same formulas give exactly four colours without smoothing, so a fifth can only come from
    // blending.
    EXPECT_GT(colours.size(), 4);  // shades between curve and background

    // At two device pixels a pixel the geometry stays in picture pixels: the
    // image is twice as fine, the axis twice as far in and two pixels wide.
    ImageCanvas fine;
    fine.setSmooth(true);
    fine.setPixelRatio(2);
    fine.resize(100, 60);
    fine.fill(0xFFFFFF);
    EXPECT_EQ(fine.width(), 100);
    EXPECT_EQ(fine.height(), 60);
    // At ratio 2, x = 50 covers image columns 100 and 101, while 99 stays background. The pixel at
    // 10,10 becomes the block from 20,20 to 21,21, and its far corner is checked to show that the
    // whole block is filled.
    fine.line(50, 0, 50, 60, 0x000000);
    fine.setPixel(10, 10, 0x0000FF);
    const QImage& img = fine.image();
    ASSERT_EQ(img.size(), QSize(200, 120));
    EXPECT_EQ(img.pixel(100, 30) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(img.pixel(101, 30) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(img.pixel(99, 30) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(img.pixel(21, 21) & 0xFFFFFF, 0x0000FFu);
    // Exact pictures keep one image pixel a picture pixel.
    ImageCanvas exact;
    // setSmooth is not called here, so the ratio has no effect on the image size.
    exact.setPixelRatio(2);
    exact.resize(100, 60);
    EXPECT_EQ(exact.image().size(), QSize(100, 60));
}

TEST(ImageCanvasTest, OutsideThePictureNothingHappens) {
    ImageCanvas c;
    c.resize(10, 10);
    c.fill(0xFFFFFF);
    c.setPixel(-1, 5, 0);
    c.setPixel(10, 5, 0);
    // The ends lie 4,000,000,000 apart, more than a 32-bit int holds, so neither a plain int
    // difference nor a walk over each pixel would do. This line runs far above the picture and
    // must leave no trace.
    c.line(-2000000000, -2000000000, 2000000000, -2000000000, 0);
    c.text(-150, 2, "-17", 0);
    c.text(20, 2, "5", 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(c.image().pixel(x, y) & 0xFFFFFF, 0xFFFFFFu);
    // The same span through row 5 must still colour all ten columns: clipping may not drop a line
    // merely because both its ends are outside.
    c.line(-2000000000, 5, 2000000000, 5, 0);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(c.image().pixel(x, 5) & 0xFFFFFF, 0u);
}

TEST(PictureWriterTest, FormatFollowsTheEndingInAnyCase) {
    struct Case {
        const char* name;
        std::optional<PictureFormat> format;
    };
    // Only the last ending of the file name itself counts: the dot in "dir.png/c" belongs to the
    // folder, "a.png.txt" ends in txt, and "a." has an empty ending.
    for (Case c : {Case{"a.png", PictureFormat::Png}, Case{"A.PNG", PictureFormat::Png}, Case{"b.bmp", PictureFormat::Bmp},
                   Case{"b.Bmp", PictureFormat::Bmp}, Case{"c.jpg", PictureFormat::Jpeg},
                   Case{"c.JPeG", PictureFormat::Jpeg}, Case{"dir.png/c", std::nullopt}, Case{"plot", std::nullopt},
                   Case{"a.gif", std::nullopt}, Case{"a.png.txt", std::nullopt}, Case{"a.", std::nullopt}})
        EXPECT_EQ(pictureFormatForName(c.name), c.format) << c.name;
}

TEST(PictureWriterTest, PicturesReadBackAsDrawn) {
    test::TempHome home;
    ImageCanvas image;
    ASSERT_EQ(draw(image, inputs("tg(x)", "x^2")).end, GraphResult::Completed);
    const QImage& picture = image.image();
    for (auto [name, format] : {std::pair{"p.png", PictureFormat::Png}, std::pair{"p.bmp", PictureFormat::Bmp}}) {
        const std::string path = (home.path() / name).string();
        std::string reason;
        ASSERT_TRUE(writePicture(picture, path, format, systemAtomicWriter(), reason)) << reason;
        QImage back(QString::fromStdString(path));
        ASSERT_EQ(back.size(), picture.size());
        // QImage's comparison also takes the pixel format into account, and a loaded file may come
        // in another one, hence the conversion before the exact check.
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture) << name;
    }
    // JPEG at quality 100 without subsampling: every pixel within a few levels.
    const std::string path = (home.path() / "p.jpg").string();
    std::string reason;
    ASSERT_TRUE(writePicture(picture, path, PictureFormat::Jpeg, systemAtomicWriter(), reason)) << reason;
    QImage back(QString::fromStdString(path));
    ASSERT_EQ(back.size(), picture.size());
    int worst = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = picture.pixel(x, y), b = back.pixel(x, y);
            // Keeps the largest difference in any single channel: a red of 255 read back as 250
            // counts as 5, whatever green and blue do.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 16);  // with 4:2:0 the one-pixel lines lose most of their colour (about 190)
}

TEST(PictureWriterTest, AFailedWriteSaysWhyAndLeavesNothing) {
    test::TempHome home;
    const auto plain = home.path() / "plain";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // writes below try to use the file as a folder.
    std::ofstream(plain) << "not a folder";
    ImageCanvas image;
    image.resize(4, 4);
    image.fill(0);
    for (PictureFormat f : {PictureFormat::Png, PictureFormat::Bmp, PictureFormat::Jpeg}) {
        std::string reason;
        EXPECT_FALSE(writePicture(image.image(), (plain / "x.png").string(), f, systemAtomicWriter(), reason));
        // The same system error text is expected for all three formats, so the reason has to come
        // from the file step and not from an encoder.
        EXPECT_EQ(reason, "Not a directory");
    }
    // A replaced picture leaves only itself in its folder.
    const auto folder = home.path() / "kept";
    std::filesystem::create_directories(folder);
    std::string reason;
    ASSERT_TRUE(writePicture(image.image(), (folder / "a.png").string(), PictureFormat::Png, systemAtomicWriter(), reason));
    // The format argument decides what is written, not the name: a.png now holds JPEG data.
    ASSERT_TRUE(writePicture(image.image(), (folder / "a.png").string(), PictureFormat::Jpeg, systemAtomicWriter(), reason));
    // Counts the folder's entries; a temporary file left by either write would make it more than
    // one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    // An empty picture is refused by the encoder, before the file is touched.
    ImageCanvas empty;
    empty.resize(0, 0);
    EXPECT_FALSE(writePicture(empty.image(), (folder / "a.png").string(), PictureFormat::Jpeg, systemAtomicWriter(), reason));
    EXPECT_FALSE(reason.empty());
    // The earlier 4 x 4 picture must still load. A truncated or missing file would give a null
    // image of size 0 x 0.
    EXPECT_TRUE(QImage(QString::fromStdString((folder / "a.png").string())).size() == QSize(4, 4));
}

}  // namespace
}  // namespace qv
