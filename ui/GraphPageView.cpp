// The graph page on the desktop (buildGraphPage of Pages.h): the two formula
// slots, the options and buttons, and the picture in its scrolling view.

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "FormUi.h"
#include "GraphImageView.h"
#include "forms/MainForm.h"
#include "Pages.h"

namespace qv {

namespace {
// One formula slot of the page: enabled box, formula with its history
// buttons, style and colours. The widgets come made; this lays them out.
QGroupBox* graphSlot(QGroupBox* g, QCheckBox* enabled, QLabel* y, QComboBox* formula, QPushButton* plus,
                     QPushButton* minus, QRadioButton* dots, QRadioButton* line, QLabel* l1, QLabel* l2, QComboBox* c1,
                     QComboBox* c2) {
    // The layout is installed on g, which becomes the parent of the widgets added to it. Column 0
    // holds the formula's label, column 1 the formula, and columns 2 and 3 the history buttons;
    // the other rows span these columns.
    auto* lay = new QGridLayout(g);
    lay->setHorizontalSpacing(4);
    lay->addWidget(enabled, 0, 0, 1, 4);
    lay->addWidget(y, 1, 0);
    // A long history entry must not widen the column.
    formula->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    formula->setMinimumContentsLength(6);
    lay->addWidget(formula, 1, 1);
    // The history buttons: small framed texts beside the formula.
    for (QPushButton* b : {plus, minus}) b->setFixedSize(20, 22);
    plus->setCursor(Qt::PointingHandCursor);
    minus->setCursor(Qt::PointingHandCursor);
    lay->addWidget(plus, 1, 2);
    lay->addWidget(minus, 1, 3);
    auto* style = new QHBoxLayout;
    style->addWidget(dots);
    style->addWidget(line);
    style->addStretch();
    lay->addLayout(style, 2, 0, 1, 4);
    for (QComboBox* c : {c1, c2}) c->setFixedWidth(56);
    lay->addWidget(l1, 3, 0, 1, 2);
    lay->addWidget(c1, 3, 2, 1, 2);
    lay->addWidget(l2, 4, 0, 1, 2);
    lay->addWidget(c2, 4, 2, 1, 2);
    // Column 1 alone stretches, so spare width goes to the formula and the buttons stay beside it.
    lay->setColumnStretch(1, 1);
    return g;
}

// The tool buttons' pictures, drawn here so that they need no font's symbols.
QIcon toolIcon(bool hand) {
    QPixmap pm(16, 16);
    // A new pixmap's content is undefined, so it must be cleared before the shape is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    if (!hand) {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({{3, 1}, {3, 13}, {6, 10}, {8.5, 15}, {10.5, 14}, {8, 9.5}, {12, 9.5}}));
    } else {
        p.setBrush(QColor(255, 224, 189));
        // Four fingers 2.5 wide start at x = 3.5, 6, 8.5 and 11, and the last ends at 13.5, the
        // palm's right edge. The outer two begin 1.5 lower. They come before the palm, which then
        // covers their lower ends.
        for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(3.5 + i * 2.5, 1.5 + (i == 0 || i == 3 ? 1.5 : 0), 2.5, 8), 1.2, 1.2);
        p.drawRoundedRect(QRectF(3.5, 6.5, 10, 8), 2.5, 2.5);
        p.drawRoundedRect(QRectF(0.5, 6.5, 3.5, 5.5), 1.5, 1.5);
    }
    return QIcon(pm);
}

// The column of parameters is as wide as its widest line in the language in
// force, and scrolls vertically only.
class ParameterColumn : public QScrollArea {
public:
    QSize sizeHint() const override {
        const int w = widget() ? widget()->sizeHint().width() : 0;
        // Room for the vertical bar is counted even while it is hidden, so its appearance does not
        // cut into the contents. Contents of 200, a bar of 16 and a frame of 1 give 200 + 16 + 2 =
        // 218.
        return {w + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), QScrollArea::sizeHint().height()};
    }
    // The width may not shrink below the hint, because the horizontal bar is switched off and
    // cut-off controls could not be reached. The height may, since the column scrolls that way.
    QSize minimumSizeHint() const override { return {sizeHint().width(), 60}; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // A LayoutRequest reaches the contents when their size needs change, for example after a
        // text got longer. updateGeometry() makes the outer layout ask for sizeHint() again;
        // without it the column would keep its old width. The event still goes on to QScrollArea.
        if (o == widget() && e->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(o, e);
    }
};

Qt::CursorShape cursorShape(PictureCursor c) {
    switch (c) {
    case PictureCursor::Arrow: return Qt::ArrowCursor;
    case PictureCursor::PointingHand: return Qt::PointingHandCursor;
    // Leaves the switch for the return below, so a value outside the enumeration also gives the
    // cross.
    case PictureCursor::Cross: break;
    }
    return Qt::CrossCursor;
}

// The picture panel: the tool row above the scrolling view of the picture.
QWidget* picturePanel(FormUi& ui, TMainForm& f) {
    auto* panel = ui.custom(new QFrame, QV_NAMED(f, GraphPanel1));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(4, 4, 4, 4);
    auto* tools = new QHBoxLayout;
    auto* pointer = ui.speedButton(QV_NAMED(f, GraphSpeedButton1), ui.on(f, &TMainForm::GraphSpeedButton1Click));
    pointer->setIcon(toolIcon(false));
    auto* hand = ui.speedButton(QV_NAMED(f, GraphSpeedButton2), ui.on(f, &TMainForm::GraphSpeedButton2Click));
    hand->setIcon(toolIcon(true));
    tools->addWidget(pointer);
    tools->addWidget(hand);
    tools->addStretch();
    auto* zoom = ui.editableList(QV_NAMED(f, GraphComboBox1), ui.on(f, &TMainForm::GraphComboBox1Change));
    zoom->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    zoom->setMinimumContentsLength(5);
    tools->addWidget(zoom);
    pl->addLayout(tools);

    // The picture first, so that its size is set before the view's scroll position.
    auto* view = new GraphImageView;
    f.Picture = &view->picture();
    ui.custom(view, QV_NAMED(f, GraphImage1), [view, &f] {
        const QSize size(std::max(1, f.GraphImage1.Width), std::max(1, f.GraphImage1.Height));
        if (view->size() != size) view->setFixedSize(size);
        view->setStretch(f.GraphImageStretch);
        if (view->cursor().shape() != cursorShape(f.GraphImageCursor)) view->setCursor(cursorShape(f.GraphImageCursor));
    });
    view->onMouseMove = [&ui, &f, view](int x, int y) {
        const bool rounded = view->pointerRounded();
        ui.run([&f, x, y, rounded] {
            f.PointerRounded = rounded;
            f.GraphImage1MouseMove(x, y);
        });
    };
    view->onMouseDown = [&ui, &f](int x, int y) { ui.run([&f, x, y] { f.GraphImage1MouseDown(x, y); }); };
    view->onMouseUp = [&ui, &f] { ui.run([&f] { f.GraphImage1MouseUp(); }); };
    view->onMouseLeave = [&ui, &f] { ui.run([&f] { f.GraphImage1MouseLeave(); }); };
    // The left button pans with the pointer tool; the hand tool scrolls instead.
    view->onPanStart = [&ui, &f](int x, int y, Qt::MouseButton b) {
        ui.run([&f, x, y, b] {
            if (b == Qt::MiddleButton || !f.GraphSpeedButton2.Down) f.GraphImage1DragStart(x, y);
        });
    };
    view->onPanEnd = [&ui, &f](int x, int y) { ui.run([&f, x, y] { f.GraphImage1DragEnd(x, y); }); };
    view->onWheel = [&ui, &f](int x, int y, int n) { ui.run([&f, x, y, n] { f.GraphImage1MouseWheel(x, y, n); }); };
    view->onZoomKey = [&ui, &f](int n) { ui.run([&f, n] { f.GraphImage1ZoomKey(n); }); };
    view->onHome = [&ui, &f] { ui.run([&f] { f.GraphImage1Home(); }); };
    view->homeAction = ui.action(QV_NAMED(f, GraphImageHomeItem), ui.on(f, &TMainForm::GraphImage1Home), view);
    view->onCopy = [&ui, &f] { ui.run([&f] { f.MTools2Click(); }); };
    auto* popup = new QMenu(view);
    popup->setObjectName("GraphPopup");
    popup->addAction(ui.action(QV_NAMED(f, GraphPopup1), ui.on(f, &TMainForm::GraphPopup1Click), popup));
    popup->addAction(ui.action(QV_NAMED(f, GraphPopup2), ui.on(f, &TMainForm::GraphPopup2Click), popup));
    popup->addAction(view->homeAction);
    view->onContextMenu = [view, popup](QPoint at) { popup->popup(view->mapToGlobal(at)); };

    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setWidgetResizable(false);
    area->setWidget(view);
    ui.custom(area, QV_NAMED(f, GraphScrollBox2), [area, &f] {
        // A picture that fills the view never needs scroll bars (and must not
        // make the view smaller by showing them).
        const Qt::ScrollBarPolicy policy = f.GraphImageAligned ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
        if (area->horizontalScrollBarPolicy() != policy) {
            area->setHorizontalScrollBarPolicy(policy);
            area->setVerticalScrollBarPolicy(policy);
        }
        if (area->horizontalScrollBar()->value() != f.GraphScrollX) area->horizontalScrollBar()->setValue(f.GraphScrollX);
        if (area->verticalScrollBar()->value() != f.GraphScrollY) area->verticalScrollBar()->setValue(f.GraphScrollY);
    });
    // Scrolling by the bars reaches the page as typing reaches an edit.
    QObject::connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, area, [&f](int v) { f.GraphScrollX = v; });
    QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, area, [&f](int v) { f.GraphScrollY = v; });
    pl->addWidget(area, 1);
    // Never shown; kept so that every control of the page has its widget.
    pl->addWidget(ui.custom(new QWidget, QV_NAMED(f, GraphImage2)));
    return panel;
}

// Hands Enter on a list with no entry chosen to the edit it belongs to.
class EnterPassesThrough : public QObject {
public:
    EnterPassesThrough(QLineEdit* edit, QAbstractItemView* list) : QObject(list), edit_(edit), list_(list) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || list_->currentIndex().isValid())
            return false;
        list_->hide();
        QKeyEvent enter(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(edit_, &enter);
        return true;
    }

private:
    QLineEdit* edit_;
    QAbstractItemView* list_;
};

// The drop-down holds the latest entries of a long history; the entries of
// the whole history that hold the text typed pop up beneath as a list. None
// is taken until the user picks it: the text stays as typed, and Enter draws it.
QComboBox* withHistorySearch(QComboBox* box, TMainForm& f) {
    auto* model = new QStringListModel(box);
    auto* completer = new QCompleter(model, box);
    // Not the unfiltered popup: it would make its first entry current and
    // write it into the box as if typed.
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    box->setCompleter(completer);
    // Enter while the list is open and nothing in it is chosen is the box's
    // Enter: the list closes and the typed formula is drawn.
    completer->popup()->installEventFilter(new EnterPassesThrough(box->lineEdit(), completer->popup()));
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [&f, model, completer](const QString& typed) {
        QStringList found;
        for (const std::string& s : f.historyMatches(typed.toStdString(), 200)) found << QString::fromStdString(s);
        model->setStringList(found);
        if (found.isEmpty())
            completer->popup()->hide();
        else
            completer->complete();
    });
    return box;
}

}  // namespace

QWidget* buildGraphPage(FormUi& ui, TMainForm& f) {
    // The tab page itself is shown and hidden by its tab widget, not bound.
    auto* page = new QWidget;
    page->setObjectName("GraphPage");
    auto* lay = new QHBoxLayout(page);

    auto* left = new QVBoxLayout;
    left->addWidget(ui.label(QV_NAMED(f, GraphLabel0)));
    auto* scroll = ui.custom(new ParameterColumn, QV_NAMED(f, GraphScrollBox1));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* column = new QWidget;
    auto* col = new QVBoxLayout(column);
    auto formulaKey = [&f](char32_t& k) { f.GraphEdit1KeyPress(k); };
    col->addWidget(graphSlot(
        ui.group(QV_NAMED(f, GraphGroupBox1)), ui.checkBox(QV_NAMED(f, GraphCheckBox1), ui.on(f, &TMainForm::GraphCheckBox1Click)),
        ui.label(QV_NAMED(f, GraphLabel1)), withHistorySearch(ui.formulaBox(QV_NAMED(f, GraphEdit1), formulaKey), f),
        ui.button(QV_NAMED(f, StaticText1), ui.on(f, &TMainForm::StaticText1Click)),
        ui.button(QV_NAMED(f, StaticText2), ui.on(f, &TMainForm::StaticText2Click)),
        ui.radio(QV_NAMED(f, GraphButton1_1)), ui.radio(QV_NAMED(f, GraphButton1_2)), ui.label(QV_NAMED(f, GraphLabel1_1)),
        ui.label(QV_NAMED(f, GraphLabel1_2)), ui.colorBox(QV_NAMED(f, GraphColorBox1)),
        ui.colorBox(QV_NAMED(f, GraphColorBox2))));
    col->addWidget(graphSlot(
        ui.group(QV_NAMED(f, GraphGroupBox2)), ui.checkBox(QV_NAMED(f, GraphCheckBox2), ui.on(f, &TMainForm::GraphCheckBox2Click)),
        ui.label(QV_NAMED(f, GraphLabel2)), withHistorySearch(ui.formulaBox(QV_NAMED(f, GraphEdit2), formulaKey), f),
        ui.button(QV_NAMED(f, StaticText4), ui.on(f, &TMainForm::StaticText4Click)),
        ui.button(QV_NAMED(f, StaticText3), ui.on(f, &TMainForm::StaticText3Click)),
        ui.radio(QV_NAMED(f, GraphButton2_1)), ui.radio(QV_NAMED(f, GraphButton2_2)), ui.label(QV_NAMED(f, GraphLabel2_1)),
        ui.label(QV_NAMED(f, GraphLabel2_2)), ui.colorBox(QV_NAMED(f, GraphColorBox3)),
        ui.colorBox(QV_NAMED(f, GraphColorBox4))));
    col->addWidget(ui.button(QV_NAMED(f, GraphBitBtn4), ui.on(f, &TMainForm::GraphBitBtn4Click)));
    auto* opts = ui.group(QV_NAMED(f, GraphGroupBox3));
    auto* og = new QGridLayout(opts);
    const auto fieldKey = ui.key(f, &TMainForm::GraphEdit3KeyPress);
    // The option fields take the column's width, not the width a line edit asks for.
    auto field = [&](TEdit& e, const char* name) {
        QLineEdit* w = ui.edit(e, name, fieldKey);
        w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        w->setMinimumWidth(44);
        return w;
    };
    og->addWidget(ui.label(QV_NAMED(f, GraphLabel3)), 0, 0);
    og->addWidget(field(QV_NAMED(f, GraphEdit3)), 0, 1, 1, 3);
    og->addWidget(ui.checkBox(QV_NAMED(f, GraphCheckBox3), ui.on(f, &TMainForm::GraphCheckBox3Click)), 1, 0, 1, 4);
    og->addWidget(ui.label(QV_NAMED(f, GraphLabel4)), 2, 0);
    og->addWidget(field(QV_NAMED(f, GraphEdit4)), 2, 1, 1, 3);
    og->addWidget(ui.label(QV_NAMED(f, GraphLabel5)), 3, 0, 1, 4);
    auto* center = new QHBoxLayout;
    center->setSpacing(6);
    center->addWidget(ui.label(QV_NAMED(f, GraphLabel6)));
    center->addWidget(field(QV_NAMED(f, GraphEdit5)), 1);
    center->addSpacing(4);
    center->addWidget(ui.label(QV_NAMED(f, GraphLabel7)));
    center->addWidget(field(QV_NAMED(f, GraphEdit6)), 1);
    og->addLayout(center, 4, 0, 1, 4);
    og->addWidget(ui.button(QV_NAMED(f, GraphBitBtn3), ui.on(f, &TMainForm::GraphBitBtn3Click)), 5, 0, 1, 4);
    col->addWidget(opts);
    col->addStretch();
    scroll->setWidget(column);
    column->installEventFilter(scroll);
    left->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ui.button(QV_NAMED(f, GraphBitBtn2), ui.on(f, &TMainForm::GraphBitBtn2Click)));
    buttons->addWidget(ui.button(QV_NAMED(f, GraphBitBtn1), ui.on(f, &TMainForm::GraphBitBtn1Click)));
    left->addLayout(buttons);
    lay->addLayout(left, 0);
    lay->addWidget(picturePanel(ui, f), 1);
    return page;
}

}  // namespace qv
