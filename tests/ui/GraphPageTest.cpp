// The graph page on the offscreen platform: "Create..." draws into the
// picture column by column, repainting narrow strips, with the picture's size
// held while it draws; the pixels shown are those of the plot; the read-out
// under the mouse; File > Save graph through the real dialog, in every type;
// Copy graph and Copy (x, y) on the clipboard; Print graph on a PDF printer.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPrinter>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <QCompleter>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "GraphImageView.h"
#include "expr/Recognition.h"
#include "OpenWindow.h"
#include "settings/SettingsStore.h"

using namespace qv;

namespace {
constexpr QRgb Blue = 0xFF0000FF, Green = 0xFF008000, Black = 0xFF000000, Silver = 0xFFC0C0C0;

// A smoothed line covers its pixels nearly, not wholly: each channel within a quarter.
bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 64 && std::abs(qGreen(a) - qGreen(b)) <= 64 &&
           std::abs(qBlue(a) - qBlue(b)) <= 64;
}

// Records the rectangles of the paint events a widget gets.
class PaintSpy : public QObject {
public:
    std::vector<QRect> rects;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(e)->rect());
        return false;
    }
};
}  // namespace

class GraphPageTest : public test::WindowTest {
    Q_OBJECT

    GraphImageView* view() { return child<GraphImageView>("GraphImage1"); }

    // Types the name into the dialog's name field, as a user does, and accepts.
    static void chooseFile(QFileDialog* dialog, const QString& name) {
        dialog->selectFile(name);
        if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) edit->setText(name);
        QMetaObject::invokeMethod(dialog, "accept");
    }

    // Draws y = x and y = -x at step 0,02 (grid step 1: 50 pixels).
    void createTwoCurves() {
        form().GraphEdit1.Text = "x";
        form().GraphEdit2.Text = "-x";
        form().GraphEdit3.Text = "0,02";
        form().GraphCheckBox2.Checked = true;
        window->runHandler([this] { form().GraphCheckBox2Click(); });
        QTest::mouseClick(child<QPushButton>("GraphBitBtn1"), Qt::LeftButton);
    }

private slots:
    void initTestCase() {
        QVERIFY(open(true));  // a first start: the settings' defaults
        child<QTabWidget>("MainPages")->setCurrentIndex(0);
        window->resize(700, 500);
        QTest::qWait(50);
    }

    void thePictureFillsTheView() {
        auto* area = child<QScrollArea>("GraphScrollBox2");
        QCOMPARE(view()->size(), area->viewport()->size());
        QCOMPARE(form().GraphImage1.Width, view()->width());
    }

    void createDrawsTheAxesAndBothCurves() {
        PaintSpy spy;
        view()->installEventFilter(&spy);
        createTwoCurves();
        view()->removeEventFilter(&spy);

        const QImage& img = view()->image();
        const int w = img.width(), h = img.height();
        QCOMPARE(w, view()->width());  // offscreen: one device pixel per pixel
        QCOMPARE(h, view()->height());
        // The axes stand at W / 2 and H / 2, rounded half to even.
        const int cx = static_cast<int>(std::lrint(w / 2.0)), cy = static_cast<int>(std::lrint(h / 2.0));
        QCOMPARE(img.pixel(cx, 3), Black);       // the vertical axis
        QCOMPARE(img.pixel(2, cy), Black);       // the horizontal axis
        // Smoothing is on at a first start: the curves are antialiased.
        QVERIFY(near(img.pixel(cx + 75, cy - 75), Blue));   // y = x at x = 1,5
        QVERIFY(near(img.pixel(cx + 75, cy + 75), Green));  // y = -x
        QVERIFY(img.pixel(cx + 75, cy - 75) != Blue);
        QCOMPARE(img.pixel(cx + 25, cy - 40), Silver); // background
        // What the view shows is the picture.
        const QImage shown = view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QPoint p : {QPoint(cx, 3), QPoint(2, cy), QPoint(cx + 75, cy - 75), QPoint(cx + 75, cy + 75),
                         QPoint(cx + 25, cy - 40)})
            QCOMPARE(shown.pixel(p), img.pixel(p));
        // The picture grew in strips of a few pixels, not by repainting it whole.
        int strips = 0;
        for (const QRect& r : spy.rects)
            if (r.width() <= 6) ++strips;
        QVERIFY2(strips > 50, qPrintable(QString::number(strips) + " narrow repaints of " +
                                         QString::number(spy.rects.size())));
        QCOMPARE(form().StatusBar1.Panels[1], app.Lang.Text("GraphPage"));
        QVERIFY(window->isEnabled());
        QVERIFY(!window->waitWindow().isVisible());
    }

    void theReadOutFollowsTheMouse() {
        const int cx = view()->width() / 2;
        const int cy = view()->height() / 2;
        QTest::mouseMove(view(), QPoint(cx + 50, cy - 100));  // the x axis is the middle row
        QTRY_COMPARE(form().StatusBar1.Panels[0], std::string("x = 1   y = 2"));
    }

    void thePictureKeepsItsSizeWhileItIsDrawn() {
        const QSize before = view()->size();
        QSize during;
        bool resized = false;
        QTimer::singleShot(0, this, [&] {
            window->resize(760, 540);
            QApplication::processEvents();
            during = view()->size();
            resized = true;
        });
        createTwoCurves();
        QVERIFY(resized);
        QCOMPARE(during, before);
        QCOMPARE(view()->image().size(), before);
        QTest::qWait(20);
        QCOMPARE(view()->size(), child<QScrollArea>("GraphScrollBox2")->viewport()->size());
        QVERIFY(view()->size() != before);
        window->resize(700, 500);
        QTest::qWait(20);
    }

    void savingWritesTheFileThatWasChosen() {
        createTwoCurves();
        const QString chosen = home.filePath("plot");
        whenModal<QFileDialog>([chosen](QFileDialog* dialog) { chooseFile(dialog, chosen); });
        window->runHandler([this] { form().MFile6Click(); });
        QImage saved(chosen + ".bmp");
        QVERIFY(!saved.isNull());
        QCOMPARE(saved.size(), view()->image().size());
        const int cx = static_cast<int>(std::lrint(saved.width() / 2.0));
        QCOMPARE(saved.pixel(cx, 3), Black);
        QVERIFY(near(saved.pixel(cx + 75, static_cast<int>(std::lrint(saved.height() / 2.0)) - 75), Blue));
    }

    // Smoothing off: the pixel-exact picture, in the colours given and no others.
    void withoutSmoothingThePictureIsPixelExact() {
        app.Settings.setBoolean(Setting::GraphIsSmooth, false);
        createTwoCurves();
        const QImage img = view()->image().convertToFormat(QImage::Format_RGB32);
        const int cx = static_cast<int>(std::lrint(img.width() / 2.0)), cy = static_cast<int>(std::lrint(img.height() / 2.0));
        QCOMPARE(img.pixel(cx + 75, cy - 75), Blue);
        QCOMPARE(img.pixel(cx + 75, cy + 75), Green);
        std::set<QRgb> colours;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) colours.insert(img.pixel(x, y));
        QCOMPARE(colours, (std::set<QRgb>{Blue, Green, Black, Silver}));
        app.Settings.setBoolean(Setting::GraphIsSmooth, true);
    }

    // PNG, SVG and PDF through the dialog with their type chosen; the ending
    // is added to the typed name.
    void savingInEachNewTypeWritesThatFormat() {
        createTwoCurves();
        struct Type {
            int filter;
            const char* ending;
            QByteArray starts;
        };
        for (const Type& t : {Type{3, ".png", "\x89PNG"}, Type{4, ".svg", "<?xml"}, Type{5, ".pdf", "%PDF-"}}) {
            const QString chosen = home.filePath(QStringLiteral("typed%1").arg(t.filter));
            form().SaveGraphDialog.FilterIndex = t.filter;
            form().SaveGraphDialog.FileName = chosen.toStdString();
            whenModal<QFileDialog>([chosen](QFileDialog* dialog) { chooseFile(dialog, chosen); });
            window->runHandler([this] { form().MFile6Click(); });
            QFile file(chosen + t.ending);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QByteArray bytes = file.readAll();
            QVERIFY2(bytes.startsWith(t.starts), qPrintable(file.fileName()));
            if (t.filter == 3) {
                QImage saved;
                QVERIFY(saved.loadFromData(bytes));
                QCOMPARE(saved, view()->image().convertToFormat(saved.format()));
            }
            if (t.filter == 4) QVERIFY(bytes.contains("<text") && bytes.contains("stroke=\"#0000ff\""));
        }
        QVERIFY(QDir(home.path()).entryList({"*.tmp*", ".*quorvanta*"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    // Ctrl+C on the focused picture, Tools > Copy graph and the context menu's
    // item all put the picture on the clipboard as an image and as SVG.
    void copyGraphPutsTheImageAndItsSvgOnTheClipboard() {
        createTwoCurves();
        QClipboard* clipboard = QGuiApplication::clipboard();
        const std::vector<std::function<void()>> ways = {
            [this] {
                view()->setFocus();
                QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
            },
            [this] { child<QAction>("MTools2")->trigger(); },
            [this] { child<QAction>("GraphPopup1")->trigger(); },
        };
        for (const auto& copy : ways) {
            clipboard->setText("before");
            copy();
            QTRY_VERIFY(clipboard->mimeData()->hasImage());
            const QMimeData* data = clipboard->mimeData();
            QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
                     view()->image().convertToFormat(QImage::Format_RGB32));
            const QByteArray svg = data->data("image/svg+xml");
            QVERIFY(svg.contains("<svg") && svg.contains("<path"));
        }
    }

    void copyXYPutsThePointersCoordinatesOnTheClipboard() {
        createTwoCurves();
        const int cx = view()->width() / 2, cy = view()->height() / 2;
        QTest::mouseMove(view(), QPoint(cx + 50, cy - 100));
        QTRY_COMPARE(form().StatusBar1.Panels[0], std::string("x = 1   y = 2"));
        child<QAction>("GraphPopup2")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t2"));
    }

    // The print goes to a PDF printer here, as it would after the dialog: one
    // page, the picture drawn on it as vector lines with the numbers as text.
    void printGraphDrawsThePictureOnThePage() {
        createTwoCurves();
        const QString file = home.filePath("printed.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        view()->printOn(printer);
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
        QVERIFY(bytes.contains("/FontFile"));  // the numbers are text in an embedded font
    }

    void aPictureThatCannotBeWrittenIsReportedAndLeavesNoFile() {
        const QString chosen = home.filePath("missing-folder/plot.jpg");
        QString report;
        whenModal<QFileDialog>([this, chosen, &report](QFileDialog* dialog) {
            chooseFile(dialog, chosen);
            whenModal<QMessageBox>([&report](QMessageBox* box) {
                report = box->text();
                box->accept();
            });
        });
        form().SaveGraphDialog.FilterIndex = 2;
        form().SaveGraphDialog.FileName = chosen.toStdString();  // the dialog opens on it, however slowly
        window->runHandler([this] { form().MFile6Click(); });
        // The name and, after it, the system's reason.
        QVERIFY2(report.contains(chosen + QStringLiteral(": ")) && !report.endsWith(QStringLiteral(": ")),
                 qPrintable(report));
        QVERIFY(!QFile::exists(chosen));
        QVERIFY(QDir(home.path()).entryList({"*.jpg*"}, QDir::Files).isEmpty());
    }

    // The wheel, a drag and Home change the fields and redraw at once: the
    // origin moves where the picture says it does.
    void theWheelAndADragMoveTheView() {
        createTwoCurves();
        const int cx = view()->width() / 2, cy = view()->height() / 2;
        auto originColumn = [this](int row) {
            const QImage img = view()->image().convertToFormat(QImage::Format_RGB32);
            // The vertical axis: the one column black all the way down at this row and 3 rows on.
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, row) == Black && img.pixel(x, row + 3) == Black && img.pixel(x, row + 7) == Black)
                    return x;
            return -1;
        };
        QCOMPARE(originColumn(5), cx);
        // One notch closer about a point 100 pixels right of the middle.
        QPoint at(cx + 100, cy);
        QWheelEvent wheel(at, view()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &wheel);
        QCOMPARE(form().GraphEdit3.Text, std::string("0,016"));
        QCOMPARE(form().GraphEdit5.Text, std::string("0,4"));  // 2 - 100 x 0,016
        QVERIFY(!window->waitWindow().isVisible());
        QCOMPARE(originColumn(5), cx - 25);  // 0,4 / 0,016
        // A middle-button drag 40 pixels to the right moves the origin with it.
        QTest::mousePress(view(), Qt::MiddleButton, Qt::NoModifier, QPoint(cx, cy));
        QTest::mouseMove(view(), QPoint(cx + 40, cy));
        QTest::mouseRelease(view(), Qt::MiddleButton, Qt::NoModifier, QPoint(cx + 40, cy));
        QCOMPARE(form().GraphEdit5.Text, std::string("-0,24"));
        QCOMPARE(originColumn(5), cx + 15);
        // The left button pans with the pointer tool too.
        QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, QPoint(cx, cy));
        QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, QPoint(cx - 15, cy + 10));
        QCOMPARE(form().GraphEdit5.Text, std::string("0"));
        QCOMPARE(form().GraphEdit6.Text, std::string("0,16"));
        // Home, with the picture focused, goes back to a first start.
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Home);
        QCOMPARE(form().GraphEdit3.Text, std::string("0,02"));
        QCOMPARE(form().GraphEdit5.Text, std::string("0"));
        QCOMPARE(form().GraphEdit6.Text, std::string("0"));
        QCOMPARE(originColumn(5), cx);
        QTest::keyClick(view(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form().GraphEdit3.Text, std::string("0,025"));
        QVERIFY(view()->homeAction);
        QCOMPARE(view()->homeAction->text(), QString::fromStdString(app.Lang.Text("GraphImageHomeItem")));
        view()->homeAction->trigger();
        QCOMPARE(form().GraphEdit3.Text, std::string("0,02"));
    }

    // Thirty notches out and thirty back in find the first grid step again,
    // with a step of at most 3 significant digits after every notch.
    void thirtyNotchesOutAndBackFindTheFirstGrid() {
        createTwoCurves();  // step 0,02, grid step 1: 50 pixels
        const int cx = view()->width() / 2, cy = view()->height() / 2;
        const QPoint at(cx - 70, cy + 30);
        auto notch = [&](int delta) {
            QWheelEvent wheel(at, view()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view(), &wheel);
            const QString step = QString::fromStdString(form().GraphEdit3.Text);
            QString digits = step;
            digits.remove(QLatin1Char(',')).remove(QLatin1Char('-'));
            while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
            while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
            QVERIFY2(digits.size() <= 3, qPrintable(step));
            // The grid stays within a factor of the square root of 2,5 of 50 pixels.
            QVERIFY2(form().MainGraph.StepLinePix >= 50 / 1.5812L && form().MainGraph.StepLinePix <= 50 * 1.5812L,
                     qPrintable(step + " " + QString::fromStdString(form().GraphEdit4.Text)));
        };
        for (int i = 0; i < 30; ++i) notch(-120);
        QCOMPARE(form().GraphEdit3.Text, std::string("16,2"));  // 0,02 x 1,25^30 = 16,16
        QVERIFY(form().GraphEdit4.Text != "1");
        for (int i = 0; i < 30; ++i) notch(120);
        QCOMPARE(form().GraphEdit3.Text, std::string("0,02"));
        QCOMPARE(form().GraphEdit4.Text, std::string("1"));
        QCOMPARE(form().GraphEdit5.Text, std::string("0"));
        QCOMPARE(form().GraphEdit6.Text, std::string("0"));
        QCOMPARE(form().MainGraph.StepLine, 50);
        // The read-out was made again at the pointer after each redraw.
        QCOMPARE(form().StatusBar1.Panels[0], std::string("x = -1,4   y = -0,6"));
    }

    // At 200 % a pixel has two device rows; a pointer on either of the x
    // axis's rows reads y = 0, and either column of the y axis x = 0.
    void theAxesReadZeroOnEveryDeviceRow() {
        createTwoCurves();
        const QImage& img = view()->image();
        const int ax = static_cast<int>(std::lrint(img.width() / 2.0)), ay = static_cast<int>(std::lrint(img.height() / 2.0));
        auto readOutAt = [&](QPointF p) {
            QMouseEvent move(QEvent::MouseMove, p, view()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view(), &move);
            return form().StatusBar1.Panels[0];
        };
        QCOMPARE(readOutAt(QPointF(ax + 50, ay)), std::string("x = 1   y = 0"));
        QCOMPARE(readOutAt(QPointF(ax + 50, ay + 0.5)), std::string("x = 1   y = 0"));
        QCOMPARE(readOutAt(QPointF(ax + 0.5, ay - 100)), std::string("x = 0   y = 2"));
        QCOMPARE(readOutAt(QPointF(ax + 50.5, ay + 1)), std::string("x = 1   y = -0,02"));
        // Leaving the picture: a redraw leaves the last read-out as it is.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view(), &leave);
        form().GraphEdit3.Text = "0,04";
        QTest::mouseClick(child<QPushButton>("GraphBitBtn1"), Qt::LeftButton);
        QCOMPARE(form().StatusBar1.Panels[0], std::string("x = 1   y = -0,02"));
    }

    // The wheel from a first start's view down to a step of 1E-12 and out to
    // 1E20: each notch divides or multiplies the step in its field by 1.25
    // (to its 3 significant digits), so the view never falls back to another step; the coordinates that
    // "Copy (x, y)" takes there, and the grid step the drawing chose, read
    // back in the fields.
    void theWheelZoomsFarInAndOutWithoutAJump() {
        createTwoCurves();
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Home);
        QCOMPARE(form().GraphEdit3.Text, std::string("0,02"));
        const auto field = [](const std::string& text) -> std::optional<long double> {
            std::string prepared = text;
            Recognition::PrepareFormula(prepared, "", ',');
            const CalcResult r = Recognition::CalcFormula(Recognition::PutX(prepared, 0, ','), ',');
            if (!r.ok) return std::nullopt;
            return r.value;
        };
        const QPoint at(view()->width() / 2 + 37, view()->height() / 2 - 21);
        auto notch = [&](int delta) {
            const auto before = field(form().GraphEdit3.Text);
            QVERIFY(before);
            QWheelEvent wheel(at, view()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view(), &wheel);
            const auto after = field(form().GraphEdit3.Text);
            QVERIFY2(after, form().GraphEdit3.Text.c_str());
            const long double want = delta > 0 ? *before / 1.25L : *before * 1.25L;
            QVERIFY2(std::fabs(*after - want) <= want * 0.01L,
                     (form().GraphEdit3.Text + " after a step of " + Recognition::ValueText(*before, ',')).c_str());
            QVERIFY2(field(form().GraphEdit5.Text) && field(form().GraphEdit6.Text), form().GraphEdit5.Text.c_str());
            QVERIFY2(field(form().GraphEdit4.Text), form().GraphEdit4.Text.c_str());  // the grid step chosen
            QVERIFY(form().StatusBar1.Panels[0] != app.Errors.text(ErrorKey::ErrorUser));
        };
        int in = 0, out = 0;
        while (*field(form().GraphEdit3.Text) > 1e-12L) {
            notch(120);
            if (QTest::currentTestFailed()) return;
            QVERIFY(++in < 200);
        }
        QVERIFY(form().GraphEdit3.Text.find('E') != std::string::npos);
        QTest::mouseMove(view(), at);
        QTRY_VERIFY(form().StatusBar1.Panels[0].rfind("x = ", 0) == 0);
        child<QAction>("GraphPopup2")->trigger();
        const QStringList xy = QGuiApplication::clipboard()->text().split(QLatin1Char('\t'));
        QCOMPARE(xy.size(), 2);
        for (const QString& v : xy) {
            const auto read = field(v.toStdString());
            QVERIFY2(read, qPrintable(v));
            QCOMPARE(Recognition::ValueText(*read, ','), v.toStdString());
        }
        while (*field(form().GraphEdit3.Text) < 1e20L) {
            notch(-120);
            if (QTest::currentTestFailed()) return;
            QVERIFY(++out < 600);
        }
        QVERIFY(field(form().GraphEdit4.Text));
        // "Create..." takes every field as the zoom left it.
        QTest::mouseClick(child<QPushButton>("GraphBitBtn1"), Qt::LeftButton);
        QVERIFY(watchdog->unexpected.isEmpty());
        QVERIFY(*field(form().GraphEdit3.Text) >= 1e20L);
        QTest::keyClick(view(), Qt::Key_Home);
    }

    // A slot whose formula was emptied is switched off by "Create...": its
    // controls are grey as soon as the drawing ends, not after a later event.
    void anEmptiedSlotGreysAsTheDrawingEnds() {
        form().GraphEdit1.Text = "";
        form().GraphEdit2.Text = "-x";
        form().GraphCheckBox2.Checked = true;
        window->runHandler([this] { form().GraphCheckBox2Click(); });
        QVERIFY(child<QComboBox>("GraphEdit1")->isEnabled());
        QTest::mouseClick(child<QPushButton>("GraphBitBtn1"), Qt::LeftButton);
        QVERIFY(!form().GraphCheckBox1.Checked);
        QVERIFY(window->isEnabled());
        for (const char* name : {"GraphEdit1", "GraphLabel1", "GraphButton1_1", "GraphColorBox1"})
            QVERIFY2(!child<QWidget>(name)->isEnabled(), name);
        QVERIFY(child<QWidget>("GraphEdit2")->isEnabled());
        // Put back for whatever runs next.
        form().GraphEdit1.Text = "x";
        form().GraphCheckBox1.Checked = true;
        window->runHandler([this] { form().GraphCheckBox1Click(); });
        QVERIFY(child<QComboBox>("GraphEdit1")->isEnabled());
    }

    // A long history: the box lists its latest entries only, and typing pops
    // up the older ones that hold the text typed.
    void aLongHistoryIsListedInPartAndSearchedByTyping() {
        const QString file = home.filePath(QStringLiteral("Data/Equations/eqstrs.qv2"));
        QFile history(file);
        QVERIFY(history.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const int total = static_cast<int>(TGraphPage::HistoryShown) + 500;
        for (int k = 1; k <= total; ++k) history.write(QStringLiteral("cos(x)*%1\r\n").arg(k).toUtf8());
        history.close();
        window->runHandler([this] { form().LoadEquationHistory(); });
        auto* box = child<QComboBox>("GraphEdit1");
        QCOMPARE(box->count(), static_cast<int>(TGraphPage::HistoryShown));
        QCOMPARE(box->findText(QStringLiteral("cos(x)*17")), -1);  // one of the oldest
        box->setFocus();
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("*17"));
        QCompleter* completer = box->completer();
        QVERIFY(completer);
        QTRY_VERIFY(completer->popup()->isVisible());
        const QStringList found = qobject_cast<QStringListModel*>(completer->model())->stringList();
        QVERIFY(found.contains(QStringLiteral("cos(x)*17")));
        QVERIFY(found.contains(QStringLiteral("cos(x)*1499")) == false);
        for (const QString& s : found) QVERIFY2(s.contains(QStringLiteral("*17")), qPrintable(s));
        completer->popup()->hide();
        // Put back for whatever runs next.
        box->lineEdit()->clear();
        form().GraphEdit1.Text = "x";
        window->sync();
    }

    // A formula box never completes what is typed from the history: Enter
    // draws the text as typed.
    void aFormulaBoxNeverCompletesInline() {
        const QString file = home.filePath(QStringLiteral("Data/Equations/eqstrs.qv2"));
        QFile history(file);
        QVERIFY(history.open(QIODevice::WriteOnly | QIODevice::Truncate));
        history.write("x^2\r\nsin(x)\r\n");
        history.close();
        window->runHandler([this] { form().LoadEquationHistory(); });
        auto* box = child<QComboBox>("GraphEdit1");
        QCOMPARE(box->count(), 2);  // the history is the box's list
        box->setFocus();
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("x"));
        // The entries that hold it are offered as a list, none taken.
        QCompleter* completer = box->completer();
        QVERIFY(completer);
        QTRY_VERIFY(completer->popup()->isVisible());
        QCOMPARE(completer->completionCount(), 2);
        QVERIFY(!completer->popup()->currentIndex().isValid());
        QCOMPARE(box->lineEdit()->text(), QStringLiteral("x"));
        QCOMPARE(box->lineEdit()->selectedText(), QString());
        form().GraphEdit3.Text = "0,05";
        window->sync();
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        QVERIFY(!completer->popup()->isVisible());
        QCOMPARE(form().GraphEdit1.Text, std::string("x"));
        QCOMPARE(box->lineEdit()->text(), QStringLiteral("x"));
        QCOMPARE(form().MainGraph.Step, 0.05L);  // Enter drew it
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("SIN"));
        QCOMPARE(box->lineEdit()->text(), QStringLiteral("SIN"));
        box->lineEdit()->clear();
        form().GraphEdit1.Text = "x";
        window->sync();
    }

    void cleanupTestCase() {
        QVERIFY2(watchdog->unexpected.isEmpty(), qPrintable("unexpected box: " + watchdog->unexpected.join(" | ")));
        window.reset();
    }
};

QTEST_MAIN(GraphPageTest)
#include "GraphPageTest.moc"
