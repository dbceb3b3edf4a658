/*
 * Builds the modal graph-options dialog over a form object that holds the state. Clicks and
 * choices are written into the form, and bound functions copy the form's values back into the
 * widgets, so the two directions must not set each other off endlessly. The colour grid takes a
 * shorter way: it paints from the form's TColorGrid and picks into it directly. open() hands
 * makeWindow the form's FormCreate step along with the window's type.
 */
#include "GraphOptionsWindow.h"

#include "Binder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "graph/GraphPalette.h"

namespace qv {

namespace {

// The 4 x 4 palette; "FG" marks the foreground cell, "BG" the background one.
class ColorGridView : public QWidget {
public:
    explicit ColorGridView(TColorGrid& grid) : grid_(grid) { setMinimumSize(120, 96); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (int i = 0; i < 16; ++i) {
            const QRect r = cell(i);
            const Color c = GraphPalette[static_cast<size_t>(i)];
            p.fillRect(r, QColor::fromRgb(c));
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            QString mark;
            if (grid_.ForegroundEnabled && grid_.ForegroundIndex == i) mark = QStringLiteral("FG");
            // A cell that is both foreground and background ends up with "FG/BG", the one mark
            // that can be split over two lines below.
            if (grid_.BackgroundEnabled && grid_.BackgroundIndex == i) mark += mark.isEmpty() ? "BG" : "/BG";
            if (mark.isEmpty()) continue;
            // Light text on dark cells and dark text on light ones.
            const int luma = (299 * ((c >> 16) & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * (c & 0xFF)) / 1000;
            // Pure green gives 587 * 255 / 1000 = 149 and gets black text; pure blue gives 29 and
            // gets white.
            p.setPen(luma < 128 ? Qt::white : Qt::black);
            p.drawRect(r.adjusted(2, 2, -3, -3));
            // The mark fits inside the inner frame: a smaller font, and "FG" over
            // "BG" where the two side by side are still too wide.
            const QRect room = r.adjusted(4, 3, -5, -4);
            QFont f = font();
            // A font set in points reports a pixel size of -1, so its measured height serves as
            // the starting size.
            const int designPx = f.pixelSize() > 0 ? f.pixelSize() : QFontMetrics(f).height();
            int px = designPx;
            auto fits = [&](const QString& text) {
                // Besides measuring, this leaves f at the size just tried. Both loops end on a
                // call of fits(), so f already has the final size when the mark is drawn.
                f.setPixelSize(px);
                const QRect need = QFontMetrics(f).boundingRect(room, Qt::AlignCenter, text);
                return need.width() <= room.width() && need.height() <= room.height();
            };
            while (!fits(mark) && px > 7) --px;
            if (!fits(mark) && mark.contains(QLatin1Char('/'))) {
                mark.replace(QLatin1Char('/'), QLatin1Char('\n'));
                // Starts again from the full size, because the two-line mark is narrower and may
                // fit larger than the single line did. If nothing fits, the mark is drawn at 6
                // pixels all the same.
                for (px = designPx; !fits(mark) && px > 6;) --px;
            }
            p.setFont(f);
            p.drawText(r, Qt::AlignCenter, mark);
        }
    }
    void mousePressEvent(QMouseEvent* e) override { pick(e); }
    void mouseMoveEvent(QMouseEvent* e) override { pick(e); }

private:
    QRect cell(int i) const {
        // Whole-number division: 144 x 88 gives cells of 36 x 22, and cell 6 (column 2, row 1)
        // starts at 72, 22. With a size that 4 does not divide, the pixels left over at the right
        // and bottom belong to no cell.
        const int w = width() / 4, h = height() / 4;
        return QRect((i % 4) * w, (i / 4) * h, w, h);
    }
    void pick(QMouseEvent* e) {
        // The held buttons are read, not the one that caused the event, because a move names none;
        // this lets a drag go on picking. With both held the left one wins.
        const bool left = e->buttons() & Qt::LeftButton, right = e->buttons() & Qt::RightButton;
        if (!left && !right) return;
        const QPoint at = e->position().toPoint();
        // A drag can leave the widget while the button is down. No cell contains such a point, so
        // the choice stays as it was.
        for (int i = 0; i < 16; ++i)
            if (cell(i).contains(at)) grid_.pick(i, right && !left);
        update();
    }
    TColorGrid& grid_;
};

}  // namespace

// The base class is constructed before form_, so FormWindow's constructor may keep the reference
// it gets but must not read the form through it.
GraphOptionsWindow::GraphOptionsWindow(WindowContext& c)
    : FormWindow(form_, c.run, c.parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint, "GraphOptionsForm"),
      form_(c.main, c.host, c.app) {
    TGraphOptionsForm& f = form_;
    setModal(true);

    // Tight frames: the design's 310 x 365 pixels hold every control at once.
    auto tight = [](QLayout* l) {
        l->setContentsMargins(6, 2, 6, 4);
        l->setSpacing(1);
    };
    QGroupBox* numbers = ui_.group(QV_NAMED(f, OptGroupBox1));
    auto* numbersLay = new QVBoxLayout(numbers);
    tight(numbersLay);
    numbersLay->addWidget(ui_.checkBox(QV_NAMED(f, OptCheckBox1), FormUi::on(f, &TGraphOptionsForm::OptCheckBox1Click)));
    // The radio group: its frame and one button per item, bound as one control.
    auto* radio = ui_.custom(new QGroupBox, f.OptRadioGroup1, "OptRadioGroup1");
    auto* radioLay = new QVBoxLayout(radio);
    tight(radioLay);
    QRadioButton* items[2];
    for (int i = 0; i < 2; ++i) {
        items[i] = new QRadioButton;
        radioLay->addWidget(items[i]);
        // toggled also fires for the button being switched off. Acting on that one would store the
        // index just left.
        connect(items[i], &QRadioButton::toggled, items[i], [&f, i](bool on) {
            if (on) f.OptRadioGroup1.ItemIndex = i;
        });
    }
    // Runs after the constructor has returned, so the pointers are captured by value; f refers to
    // the member form_ and not to a local. Comparing before setting avoids needless repaints and
    // signals.
    binder_.add([radio, items, &f] {
        const QString title = QString::fromStdString(f.OptRadioGroup1.Caption);
        if (radio->title() != title) radio->setTitle(title);
        for (int i = 0; i < 2; ++i) {
            const auto& texts = f.OptRadioGroup1.Items;
            // A form with fewer than two items leaves the remaining button without text.
            const QString t = i < static_cast<int>(texts.size()) ? QString::fromStdString(texts[static_cast<size_t>(i)]) : QString();
            if (items[i]->text() != t) items[i]->setText(t);
            const bool on = f.OptRadioGroup1.ItemIndex == i;
            if (items[i]->isChecked() != on) {
                // Qt refuses to uncheck the checked button of an exclusive group. Going from index
                // 0 to 1, this loop unchecks button 0 first and then checks button 1, whose signal
                // writes the 1 that is already there. An index of -1 can clear both.
                items[i]->setAutoExclusive(false);
                items[i]->setChecked(on);
                items[i]->setAutoExclusive(true);
            }
        }
    });
    numbersLay->addWidget(radio);

    QGroupBox* size = ui_.group(QV_NAMED(f, GroupBox1));
    auto* sizeLay = new QVBoxLayout(size);
    tight(sizeLay);
    sizeLay->addWidget(ui_.checkBox(QV_NAMED(f, OptCheckBox2), FormUi::on(f, &TGraphOptionsForm::OptCheckBox2Click)));
    QGroupBox* user = ui_.group(QV_NAMED(f, OptGroupBox2));
    auto* userLay = new QHBoxLayout(user);
    tight(userLay);
    userLay->setSpacing(4);
    userLay->addWidget(ui_.label(QV_NAMED(f, OptLabel1)));
    QLineEdit* width = ui_.edit(QV_NAMED(f, OptEdit1));
    userLay->addWidget(width, 1);
    userLay->addSpacing(6);
    userLay->addWidget(ui_.label(QV_NAMED(f, OptLabel2)));
    QLineEdit* height = ui_.edit(QV_NAMED(f, OptEdit2));
    userLay->addWidget(height, 1);
    for (QLineEdit* e : {width, height}) {
        e->setMaxLength(6);
        e->setMinimumWidth(44);
    }
    userLay->addWidget(ui_.checkBox(QV_NAMED(f, OptCheckBox3)));
    sizeLay->addWidget(user);

    QCheckBox* jumps = ui_.checkBox(QV_NAMED(f, OptCheckBox4));

    auto* grid = new ColorGridView(f.GraphColorGrid);
    // The grid reads the form's colours while painting, so a repaint is all it takes to bring it
    // up to date.
    ui_.custom(grid, f.GraphColorGrid, "GraphColorGrid", [grid] { grid->update(); });
    // Replaces the minimum size set in the grid's constructor and divides evenly into cells of 36
    // x 22.
    grid->setFixedSize(144, 88);

    auto* buttons = new QVBoxLayout;
    QPushButton* ok = ui_.button(QV_NAMED(f, OptBitBtn1), FormUi::on(f, &TGraphOptionsForm::OKButton));
    ok->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(ui_.button(QV_NAMED(f, OptBitBtn2), FormUi::on(f, &TGraphOptionsForm::CancelButton)));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(grid, 0, Qt::AlignLeft | Qt::AlignBottom);
    bottom->addStretch(1);
    bottom->addLayout(buttons);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 4, 6, 6);
    lay->setSpacing(3);
    lay->addWidget(numbers);
    lay->addWidget(size);
    lay->addWidget(jumps);
    lay->addWidget(ui_.checkBox(QV_NAMED(f, OptCheckBox5)));
    lay->addStretch(1);
    lay->addLayout(bottom);
    // The window cannot grow, so a control added to this layout has to fit into the form's client
    // size.
    setFixedSize(TGraphOptionsForm::ClientWidth, TGraphOptionsForm::ClientHeight);
}

std::unique_ptr<ProgramWindow> GraphOptionsWindow::open(WindowContext& c) {
    return makeWindow<GraphOptionsWindow>(c, [](TGraphOptionsForm& f) { f.FormCreate(); });
}

}  // namespace qv
