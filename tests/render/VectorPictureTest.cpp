// The SVG and PDF pictures lie over the raster one: every point of a curve's
// path is a pixel of that curve's colour in the PNG, the scale numbers are
// text with the raster's values and places, a connected curve is one path, and
// the PDF is one page of the picture's size that shows the curves where the
// PNG does.

#include <gtest/gtest.h>

#include "AtomicFiles.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "GuiSession.h"
#include "ImageCanvas.h"
#include "PictureWriter.h"
#include "RecordingCanvas.h"
#include "TempHome.h"
#include "VectorPicture.h"
#include "RenderTestSession.h"
#include "graph/BuildGraph.h"

namespace qv {
namespace {

using test::SilentHost;

constexpr Color Fg = 0x000000, Bg = 0xC0C0C0, Curve1 = 0x0000FF, Curve2 = 0x008000, Marker2 = 0xFF00FF;

// A continuous curve, and a second one with a pole at x = 0 (its column is
// undefined and gets a dotted marker), the centre moved off the middle.
GraphInputs inputs() {
    GraphInputs in;
    in.Width = 640;
    in.Height = 480;
    in.StepText = "0,02";
    in.StepLineText = "1";
    in.CenterXText = "0,3";
    in.CenterYText = "-0,5";
    in.Slots[0] = {true, "sin(x)*3", Curve1, 0xFFFFFF, true};
    in.Slots[1] = {true, "1/x", Curve2, Marker2, true};
    in.Foreground = Fg;
    in.Background = Bg;
    return in;
}

void draw(Canvas& canvas) {
    TMainGraph graph;
    SilentHost host;
    GraphInputs in = inputs();
    BuildGraph(graph, in, canvas, host, GraphEnvironment{});
}

QRgb rgb(Color c) { return 0xFF000000u | c; }

struct SvgPath {
    Color stroke = 0;
    bool dashed = false;
    std::vector<QPointF> points;
};
struct SvgText {
    double x = 0, y = 0;
    std::string family, text;
};
struct Svg {
    std::vector<SvgPath> paths;
    std::vector<SvgText> texts;
};

// The paths with the stroke of their group and the texts of a generated SVG.
Svg parseSvg(const QByteArray& bytes) {
    Svg svg;
    QXmlStreamReader xml(bytes);
    std::vector<QXmlStreamAttributes> groups;
    auto inherited = [&](const char* name) -> QString {
        for (auto g = groups.rbegin(); g != groups.rend(); ++g)
            if (g->hasAttribute(name)) return g->value(name).toString();
        return {};
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            if (name == "g") {
                groups.push_back(xml.attributes());
            } else if (name == "path") {
                SvgPath p;
                const QString stroke = inherited("stroke");
                p.stroke = stroke.startsWith('#') ? stroke.mid(1).toUInt(nullptr, 16) : 0xFFFFFFFF;
                p.dashed = !inherited("stroke-dasharray").isEmpty() && inherited("stroke-dasharray") != "none";
                static const std::regex number(R"([-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)");
                const std::string d = xml.attributes().value("d").toString().toStdString();
                std::vector<double> v;
                for (auto it = std::sregex_iterator(d.begin(), d.end(), number); it != std::sregex_iterator(); ++it)
                    v.push_back(std::stod(it->str()));
                for (size_t i = 0; i + 1 < v.size(); i += 2) p.points.emplace_back(v[i], v[i + 1]);
                svg.paths.push_back(p);
            } else if (name == "text") {
                SvgText t;
                t.x = xml.attributes().value("x").toDouble();
                t.y = xml.attributes().value("y").toDouble();
                t.family = xml.attributes().value("font-family").toString().toStdString();
                t.text = xml.readElementText().toStdString();
                svg.texts.push_back(t);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            groups.pop_back();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return svg;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class VectorPictures : public ::testing::Test {
protected:
    test::TempHome home;
    ImageCanvas raster;
    PictureRecorder recorder{&raster};  // as the window draws: both at once
    QImage png;

    void SetUp() override {
        draw(recorder);
        std::string reason;
        const auto file = (home.path() / "graph.png").string();
        ASSERT_TRUE(writePicture(raster.image(), file, PictureFormat::Png, systemAtomicWriter(), reason)) << reason;
        ASSERT_TRUE(png.load(QString::fromStdString(file)));
        ASSERT_EQ(png.size(), QSize(640, 480));
    }

    QByteArray written(PictureFormat format, const char* name) {
        std::string reason;
        const auto file = home.path() / name;
        EXPECT_TRUE(writePicture(recorder.picture(), file.string(), format, systemAtomicWriter(), reason)) << reason;
        const std::string bytes = readFile(file);
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
};

TEST_F(VectorPictures, SvgCurvePointsLieOnTheRasterCurveAndNumbersAreItsTexts) {
    const Svg svg = parseSvg(written(PictureFormat::Svg, "graph.svg"));
    std::map<Color, int> pathsOf, checked;
    for (const SvgPath& p : svg.paths) {
        if (p.stroke != Curve1 && p.stroke != Curve2) continue;
        EXPECT_FALSE(p.dashed);
        ++pathsOf[p.stroke];
        const Color other = p.stroke == Curve1 ? Curve2 : Curve1;
        for (const QPointF& pt : p.points) {
            // A point is a pixel centre.
            EXPECT_DOUBLE_EQ(pt.x() - std::floor(pt.x()), 0.5);
            EXPECT_DOUBLE_EQ(pt.y() - std::floor(pt.y()), 0.5);
            const int x = static_cast<int>(std::floor(pt.x())), y = static_cast<int>(std::floor(pt.y()));
            if (x < 0 || y < 0 || x >= png.width() || y >= png.height()) continue;
            const QRgb there = png.pixel(x, y);
            if (there == rgb(Fg) || there == rgb(other) || there == rgb(Marker2)) continue;
            ++checked[p.stroke];
            ASSERT_EQ(there, rgb(p.stroke)) << "path point " << x << "," << y;
        }
    }
    // The continuous curve is one path; the one with a pole is two runs.
    EXPECT_EQ(pathsOf[Curve1], 1);
    EXPECT_EQ(pathsOf[Curve2], 2);
    EXPECT_GT(checked[Curve1], 500);
    EXPECT_GT(checked[Curve2], 500);
    // The pole's column is a dashed marker in the marker colour.
    EXPECT_TRUE(std::any_of(svg.paths.begin(), svg.paths.end(),
                            [](const SvgPath& p) { return p.stroke == Marker2 && p.dashed; }));

    // The numbers: what the raster drew, at its places (the SVG gives the baseline).
    test::RecordingCanvas calls;
    draw(calls);
    const int ascent = QFontMetrics(ImageCanvas::numberFont()).ascent();
    std::multiset<std::tuple<int, int, std::string>> expected, found;
    for (const test::DrawnText& t : calls.texts) expected.insert({t.x, t.y + ascent, t.text});
    for (const SvgText& t : svg.texts) {
        EXPECT_EQ(t.family, "DejaVu Sans");
        found.insert({static_cast<int>(std::lround(t.x)), static_cast<int>(std::lround(t.y)), t.text});
    }
    ASSERT_GT(expected.size(), 20u);
    EXPECT_EQ(found, expected);
}

QString tool(const char* name) { return QStandardPaths::findExecutable(name); }

TEST_F(VectorPictures, PdfIsOnePageOfThePictureSizeShowingTheCurvesWhereThePngDoes) {
    if (tool("pdfinfo").isEmpty() || tool("pdftoppm").isEmpty()) GTEST_SKIP() << "poppler-utils are not installed";
    written(PictureFormat::Pdf, "graph.pdf");
    const QString pdf = QString::fromStdString((home.path() / "graph.pdf").string());

    QProcess info;
    info.start(tool("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    ASSERT_EQ(info.exitCode(), 0) << info.readAllStandardError().toStdString();
    const std::string out = info.readAllStandardOutput().toStdString();
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(Pages:\s+1\n)"))) << out;
    // 640 x 480 pixels at 96 an inch.
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(Page size:\s+480 x 360 pts)"))) << out;

    // The numbers are text in the PDF too: the words the raster shows.
    if (!tool("pdftotext").isEmpty()) {
        QProcess toText;
        toText.start(tool("pdftotext"), {pdf, "-"});
        ASSERT_TRUE(toText.waitForFinished(30000));
        // (As a set: pdftotext merges the two zeros drawn over each other at the origin.)
        std::set<std::string> words, expected;
        std::istringstream text(toText.readAllStandardOutput().toStdString());
        for (std::string w; text >> w;) words.insert(w);
        test::RecordingCanvas calls;
        draw(calls);
        // A number placed left of or above the picture is not on the page.
        for (const test::DrawnText& t : calls.texts)
            if (t.x >= 0 && t.y >= 0) expected.insert(t.text);
        EXPECT_EQ(words, expected);
    }

    QProcess toPng;
    const QString prefix = QString::fromStdString((home.path() / "page").string());
    toPng.start(tool("pdftoppm"), {"-r", "96", "-png", "-singlefile", "-aa", "no", "-aaVector", "no", pdf, prefix});
    ASSERT_TRUE(toPng.waitForFinished(60000));
    ASSERT_EQ(toPng.exitCode(), 0) << toPng.readAllStandardError().toStdString();
    QImage page;
    ASSERT_TRUE(page.load(prefix + ".png"));
    ASSERT_EQ(page.size(), png.size());
    for (Color curve : {Curve1, Curve2}) {
        int pixels = 0, same = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x)
                if (png.pixel(x, y) == rgb(curve)) {
                    ++pixels;
                    if ((page.pixel(x, y) & 0xFFFFFFu) == curve) ++same;
                }
        ASSERT_GT(pixels, 500);
        // Where two lines cross, the one drawn later may differ by a pixel.
        EXPECT_GE(same, pixels * 97 / 100) << "curve " << std::hex << curve << ": " << std::dec << same << " of " << pixels;
    }
}

// The PNG and the replayed drawing at the picture's size are the same picture
// where the curves, the axes and the background are.
TEST_F(VectorPictures, TheRecordedDrawingPaintedOnAnImageMatchesTheRaster) {
    QImage replay(png.size(), QImage::Format_RGB32);
    {
        QPainter p(&replay);
        paintPicture(recorder.picture(), p);
    }
    int differ = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            if (png.pixel(x, y) != replay.pixel(x, y)) ++differ;
    // Only the text's glyph edges and a few line joints may differ.
    EXPECT_LT(differ, png.width() * png.height() / 100);
}

// Rasterised as they are (no antialiasing), the SVG and the PDF show the
// grid, the axes and the background pixel for pixel as the PNG does, though
// each grid line is now one dotted line: the dashes fall on the dots.
TEST_F(VectorPictures, GridLinesAreOneDottedLineEachWhoseDashesAreTheDots) {
    GraphInputs in = inputs();
    in.IsVisOpt = false;  // glyphs are the one thing each renderer draws its own way
    ImageCanvas exact;
    PictureRecorder calls{&exact};
    {
        TMainGraph graph;
        SilentHost host;
        BuildGraph(graph, in, calls, host, GraphEnvironment{});
    }
    const QImage& raster = exact.image();
    int lines = 0;
    for (const VectorPicture::Item& item : calls.picture().items) lines += item.kind == VectorPicture::Item::Dots;
    // 13 columns and 10 rows of dots at 50 pixels.
    ASSERT_EQ(lines, 23);

    std::string reason;
    const auto svgFile = home.path() / "grid.svg", pdfFile = home.path() / "grid.pdf";
    ASSERT_TRUE(writePicture(calls.picture(), svgFile.string(), PictureFormat::Svg, systemAtomicWriter(), reason));
    ASSERT_TRUE(writePicture(calls.picture(), pdfFile.string(), PictureFormat::Pdf, systemAtomicWriter(), reason));
    const std::string svgText = readFile(svgFile);
    const Svg svg = parseSvg(QByteArray(svgText.data(), static_cast<qsizetype>(svgText.size())));
    int dotted = 0;
    for (const SvgPath& p : svg.paths) dotted += p.stroke == Fg && p.dashed;
    EXPECT_EQ(dotted, lines);
    // No rectangle a dot: the background and each curve's first pixel are the only ones.
    size_t rects = 0;
    for (size_t at = svgText.find("<rect"); at != std::string::npos; at = svgText.find("<rect", at + 1)) ++rects;
    EXPECT_EQ(rects, 3u);

    std::vector<std::pair<const char*, QImage>> renderings;
    QImage fromSvg(raster.size(), QImage::Format_RGB32);
    fromSvg.fill(Qt::white);
    {
        QSvgRenderer renderer(QString::fromStdString(svgFile.string()));
        ASSERT_TRUE(renderer.isValid());
        QPainter p(&fromSvg);
        renderer.render(&p, QRectF(0, 0, raster.width(), raster.height()));
    }
    renderings.emplace_back("svg", fromSvg);
    if (!tool("pdftoppm").isEmpty()) {
        QProcess toPng;
        const QString prefix = QString::fromStdString((home.path() / "grid-page").string());
        toPng.start(tool("pdftoppm"), {"-r", "96", "-png", "-singlefile", "-aa", "no", "-aaVector", "no",
                                       QString::fromStdString(pdfFile.string()), prefix});
        ASSERT_TRUE(toPng.waitForFinished(60000));
        QImage page;
        ASSERT_TRUE(page.load(prefix + ".png"));
        renderings.emplace_back("pdf", page.convertToFormat(QImage::Format_RGB32));
    }
    const std::set<QRgb> frame{rgb(Fg), rgb(Bg)};
    for (const auto& [name, picture] : renderings) {
        SCOPED_TRACE(name);
        ASSERT_EQ(picture.size(), raster.size());
        int compared = 0, differ = 0, dots = 0;
        for (int y = 0; y < raster.height(); ++y)
            for (int x = 0; x < raster.width(); ++x) {
                const QRgb want = raster.pixel(x, y), got = picture.pixel(x, y) | 0xFF000000u;
                // Where a curve lies in either picture, the curves' own rules decide.
                if (!frame.count(want) || !frame.count(got)) continue;
                ++compared;
                differ += want != got;
                dots += want == rgb(Fg);
            }
        EXPECT_GT(compared, raster.width() * raster.height() * 9 / 10);
        EXPECT_GT(dots, 1500);
        EXPECT_EQ(differ, 0);
    }
}

// With smoothing on, the SVG's curve runs through the true points: column
// centres and rows that are not rounded, as far as the file's digits go.
TEST(SmoothVectorPictures, CarryTheCurvesUnroundedPoints) {
    PictureRecorder recorder;
    recorder.setTruePoints(true);
    draw(recorder);
    const Svg svg = parseSvg(svgBytes(recorder.picture()));
    // Centre (0.3, -0.5) at step 0.02: column c is x = (c - 320) 0.02 + 0.3 and
    // y = 0 stands at row 240 - 25.
    int points = 0, fractional = 0, paths = 0;
    for (const SvgPath& p : svg.paths) {
        if (p.stroke != Curve1) continue;
        ++paths;
        for (const QPointF& pt : p.points) {
            const double c = pt.x() - 0.5, row = pt.y() - 0.5;
            ASSERT_EQ(c, std::round(c));
            const long double x = (static_cast<long double>(c) - 320) * 0.02L + 0.3L;
            const double trueRow = static_cast<double>(215 - 3 * std::sin(x) / 0.02L);
            ASSERT_NEAR(row, trueRow, 0.01) << "column " << c;
            ++points;
            fractional += std::fabs(row - std::round(row)) > 0.1;
        }
    }
    EXPECT_EQ(paths, 1);
    EXPECT_EQ(points, 641);
    EXPECT_GT(fractional, 400);
}

TEST(VectorPictureFiles, EndingsChooseTheFormatInAnyCase) {
    EXPECT_EQ(pictureFormatForName("g.svg"), PictureFormat::Svg);
    EXPECT_EQ(pictureFormatForName("a/g.SVG"), PictureFormat::Svg);
    EXPECT_EQ(pictureFormatForName("g.Pdf"), PictureFormat::Pdf);
    EXPECT_EQ(pictureFormatForName("g.pdf.txt"), std::nullopt);
    EXPECT_EQ(pictureFormatForName("svg"), std::nullopt);
}

}  // namespace
}  // namespace qv
