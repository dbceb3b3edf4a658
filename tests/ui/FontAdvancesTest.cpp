// Widths of divisor lists from summed advances: the page's rows are exactly
// those of measuring every candidate text whole, and a font whose sums do not
// agree with its own measurement is measured whole.

#include <QFontMetrics>
#include <QtTest>

#include "FontAdvances.h"
#include "QtHost.h"
#include "forms/MainForm.h"

using namespace qv;

namespace {

// Measures every text whole, as without the advances.
class WholeTextHost : public QtHost {
public:
    WholeTextHost() : QtHost({}) {}
    std::optional<TextAdvances> textAdvances(const FontSpec&, std::string_view) override { return std::nullopt; }
};

struct Page {
    AppState app;
    TMainForm form;
    explicit Page(Host& host) : form(host, app) {
        app.HomeFolder = QUORVANTA_SOURCE_DATA;
        app.Lang.LanguagePath = "Data\\english.lng";
        form.FormCreate();
    }
    QStringList run(const char* from, const char* to, int width) {
        form.DivStringGrid1.ColWidths[1] = width;
        form.DivEdit1.Text = from;
        form.DivEdit2.Text = to;
        form.DivBitBtn1Click();
        QStringList rows;
        const auto& g = form.DivStringGrid1;
        for (int r = 1; r < g.RowCount; ++r)
            rows << QString::fromStdString(g.cell(0, r) + "\t" + g.cell(1, r) + "\t" + g.cell(2, r));
        return rows;
    }
};

QFont gridFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(FontSpec{}.PixelSize);
    return f;
}

}  // namespace

class FontAdvancesTest : public QObject {
    Q_OBJECT

private slots:
    void theGridFontAddsUp() {
        for (int size : {9, 12, 15}) {
            for (bool bold : {false, true}) {
                QFont f(QStringLiteral("DejaVu Sans"));
                f.setPixelSize(size);
                f.setBold(bold);
                const auto advances = measureAdvances(f, "0123456789, ");
                QVERIFY2(advances.has_value(), qPrintable(QString("size %1 bold %2").arg(size).arg(bold)));
                // Fractional advances: summing whole-pixel widths of single characters would not do.
                QCOMPARE(advances->units['7'] % 64 != 0 || advances->units[','] % 64 != 0, true);
            }
        }
    }

    void sumsThatDisagreeAreNotUsed() {
        const QFontMetrics whole(gridFont());
        auto exact = [&](const QString& s) { return whole.horizontalAdvance(s); };
        QVERIFY(measureAdvances(gridFont(), "0123456789, ", exact).has_value());
        // A pair kerned by one pixel, and a rounding that differs only on long texts.
        auto kerned = [&](const QString& s) { return exact(s) + (s.contains(QStringLiteral("7,")) ? 1 : 0); };
        QVERIFY(!measureAdvances(gridFont(), "0123456789, ", kerned).has_value());
        auto drifting = [&](const QString& s) { return exact(s) + (s.size() > 250 ? 1 : 0); };
        QVERIFY(!measureAdvances(gridFont(), "0123456789, ", drifting).has_value());
    }

    void rowsAreThoseOfWholeTextMeasurement() {
        QtHost fast({});
        WholeTextHost slow;
        QVERIFY(fast.textAdvances(FontSpec{}, "0123456789, ").has_value());
        Page summed(fast), measured(slow);
        struct Run {
            const char* from;
            const char* to;
            int width;
        };
        // The default column, narrow and wide ones; small numbers, the top of
        // the unsigned range, and numbers of many divisors (735134400 has 1344).
        for (Run r : {Run{"1", "3000", 382}, Run{"1", "3000", 121}, Run{"-3000", "-1", 382}, Run{"-3000", "-1", 250},
                      Run{"735134400", "735134400", 382}, Run{"735134400", "735134400", 777}, Run{"1", "400", 19}}) {
            const QStringList want = measured.run(r.from, r.to, r.width);
            const QStringList got = summed.run(r.from, r.to, r.width);
            QCOMPARE(got.size(), want.size());
            for (int i = 0; i < want.size(); ++i) QCOMPARE(got[i], want[i]);
        }
    }
};

QTEST_MAIN(FontAdvancesTest)
#include "FontAdvancesTest.moc"
