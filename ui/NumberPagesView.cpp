// The six number pages on the desktop (the builders of Pages.h): general,
// number systems, divisors, primes, equations and LCM/GCD.

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "FormUi.h"
#include "LongTableView.h"
#include "forms/MainForm.h"
#include "Pages.h"

namespace qv {

namespace {
// Returns the label it was given, so the call can wrap a ui.label() call right inside addWidget.
// The font is copied, changed and set back, which keeps the label's family and changes only size
// and weight.
QLabel* bigLabel(QLabel* l) {
    QFont f = l->font();
    f.setPixelSize(24);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The picture is plain text in a large font, so it needs no image file. The object name tells the
// two uses apart, one on the number systems page and one on the LCM/GCD page.
QLabel* picture(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPixelSize(28);
    f.setItalic(true);
    f.setBold(true);
    l->setFont(f);
    l->setText(QStringLiteral("∑ ∞ π √ ∫"));
    l->setStyleSheet(QStringLiteral("color: #3a5a8c;"));
    return l;
}

// A tab page with a column layout.
QWidget* newPage(const char* name, QVBoxLayout*& lay) {
    // The page has no parent yet; whoever puts it into a tab widget becomes its owner. The layout
    // is installed on the page and handed back through lay, so the caller's pointer may start as
    // null but must not be deleted by the caller.
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    lay = new QVBoxLayout(page);
    return page;
}

// Fixes the narrow width shared by the number base fields and returns the same field for use
// inside addWidget. The fixed width also keeps these fields from taking part in the column stretch
// of their grids.
QLineEdit* baseEdit(QLineEdit* e) {
    e->setFixedWidth(34);
    return e;
}
}  // namespace

QWidget* buildGeneralPage(FormUi& ui, TMainForm& f) {
    QVBoxLayout* lay = nullptr;
    QWidget* page = newPage("GeneralNumberPage", lay);
    auto* g1 = ui.group(QV_NAMED(f, GeneralGroupBox1));
    auto* h = new QHBoxLayout(g1);
    h->addWidget(ui.label(QV_NAMED(f, GeneralLabel1)));
    // The stretch of 1 gives the field the free width of the row, while the label and the button
    // keep their natural size.
    h->addWidget(ui.edit(QV_NAMED(f, GeneralEdit1), ui.key(f, &TMainForm::GeneralEdit1KeyPress)), 1);
    h->addWidget(ui.button(QV_NAMED(f, GeneralBitBtn1), ui.on(f, &TMainForm::GeneralBitBtn1Click)));
    lay->addWidget(g1);
    auto* grids = new QHBoxLayout;
    auto* g2 = ui.group(QV_NAMED(f, GeneralGroupBox2));
    (new QVBoxLayout(g2))->addWidget(ui.grid(QV_NAMED(f, GeneralStringGrid1)));
    auto* g3 = ui.group(QV_NAMED(f, GeneralGroupBox3));
    (new QVBoxLayout(g3))->addWidget(ui.grid(QV_NAMED(f, GeneralStringGrid2)));
    // The two grids share the width 3 to 2: of 500 free pixels the left one gets about 300 and the
    // right one about 200, as far as their minimum sizes allow.
    grids->addWidget(g2, 3);
    grids->addWidget(g3, 2);
    lay->addLayout(grids, 1);
    return page;
}

// Builds a conversion group and an arithmetic group, each on its own grid layout, with a picture
// below. Fields that follow the same input rules share a key handler, so a change to such a
// handler reaches all the fields wired to it.
QWidget* buildSystemPage(FormUi& ui, TMainForm& f) {
    QVBoxLayout* lay = nullptr;
    QWidget* page = newPage("SystemPage", lay);

    auto* g1 = ui.group(QV_NAMED(f, SysGroupBox1));
    auto* c = new QGridLayout(g1);
    c->addWidget(ui.edit(QV_NAMED(f, SysEdit1), ui.key(f, &TMainForm::SysEdit1KeyPress)), 0, 0);
    c->addWidget(baseEdit(ui.edit(QV_NAMED(f, SysEdit2), ui.key(f, &TMainForm::SysEdit2KeyPress))), 0, 1);
    // The spin control is given the core's edit object, not the widget, so it is tied to SysEdit2
    // through the form. The other spin controls on this page are tied to their fields in the same
    // way.
    c->addWidget(ui.upDown(QV_NAMED(f, SysUpDown1), f.SysEdit2), 0, 2);
    c->addWidget(bigLabel(ui.label(QV_NAMED(f, SysLabel2))), 0, 3);
    c->addWidget(ui.panel(QV_NAMED(f, SysPanel1)), 0, 4);
    // This second base field uses the key handler of SysEdit2, so both accept the same keys.
    c->addWidget(baseEdit(ui.edit(QV_NAMED(f, SysEdit3), ui.key(f, &TMainForm::SysEdit2KeyPress))), 0, 5);
    c->addWidget(ui.upDown(QV_NAMED(f, SysUpDown2), f.SysEdit3), 0, 6);
    // The button sits in row 1 and spans columns 4 to 6, which is the width of the result panel,
    // its base field and its spin control.
    c->addWidget(ui.button(QV_NAMED(f, SysBitBtn4), ui.on(f, &TMainForm::SysBitBtn4Click)), 1, 4, 1, 3);
    // Only the input field and the result panel grow with the window, in equal shares; the other
    // columns stay at their natural width.
    c->setColumnStretch(0, 1);
    c->setColumnStretch(4, 1);
    lay->addWidget(g1);

    auto* g2 = ui.group(QV_NAMED(f, SysGroupBox2));
    auto* a = new QGridLayout(g2);
    // Column 0 stays empty in this row, because the operator sign stands there beside the second
    // operand in row 1.
    a->addWidget(ui.edit(QV_NAMED(f, SysEdit4), ui.key(f, &TMainForm::SysEdit4KeyPress)), 0, 1);
    a->addWidget(baseEdit(ui.edit(QV_NAMED(f, SysEdit6), ui.key(f, &TMainForm::SysEdit6KeyPress))), 0, 2);
    a->addWidget(ui.upDown(QV_NAMED(f, SysUpDown3), f.SysEdit6), 0, 3);
    // The operator panel shows the sign of the last operation; it is no result panel.
    auto* op = bigLabel(ui.label(QV_NAMED(f, SysPanel3)));
    op->setFrameShape(QFrame::Panel);
    op->setFrameShadow(QFrame::Sunken);
    op->setAlignment(Qt::AlignCenter);
    op->setFixedSize(34, 34);
    a->addWidget(op, 1, 0);
    a->addWidget(ui.edit(QV_NAMED(f, SysEdit5), ui.key(f, &TMainForm::SysEdit4KeyPress)), 1, 1);
    a->addWidget(baseEdit(ui.edit(QV_NAMED(f, SysEdit7), ui.key(f, &TMainForm::SysEdit6KeyPress))), 1, 2);
    a->addWidget(ui.upDown(QV_NAMED(f, SysUpDown4), f.SysEdit7), 1, 3);
    // From here on the cells span both operand rows, so that the sign, the result and its base
    // field stand level with the middle of the two operands.
    a->addWidget(bigLabel(ui.label(QV_NAMED(f, SysLabel1))), 0, 4, 2, 1);
    a->addWidget(ui.panel(QV_NAMED(f, SysPanel2)), 0, 5, 2, 1);
    a->addWidget(baseEdit(ui.edit(QV_NAMED(f, SysEdit8), ui.key(f, &TMainForm::SysEdit6KeyPress))), 0, 6, 2, 1);
    a->addWidget(ui.upDown(QV_NAMED(f, SysUpDown5), f.SysEdit8), 0, 7, 2, 1);
    // The operator buttons are placed by the window's layout rules, not by Qt.
    auto* row = new QWidget;
    // The object name is how the row can be found from outside this function. With no layout the
    // row gets no size from its buttons, so the minimum height below is what keeps space for them.
    row->setObjectName("SysButtonRow");
    row->setMinimumHeight(28);
    // No layout adopts these buttons, so each must be given its parent by hand; a button without a
    // parent would be a window of its own.
    ui.button(QV_NAMED(f, SysBitBtn1), ui.on(f, &TMainForm::SysBitBtn1Click))->setParent(row);
    ui.button(QV_NAMED(f, SysBitBtn2), ui.on(f, &TMainForm::SysBitBtn2Click))->setParent(row);
    ui.button(QV_NAMED(f, SysBitBtn3), ui.on(f, &TMainForm::SysBitBtn3Click))->setParent(row);
    a->addWidget(row, 2, 5, 1, 3);
    a->setColumnStretch(1, 1);
    a->setColumnStretch(5, 1);
    lay->addWidget(g2);

    auto* g3 = ui.group(QV_NAMED(f, GroupBox1));
    (new QVBoxLayout(g3))->addWidget(picture("HalvettoImage1"));
    // The picture's group takes the spare height, which keeps the two groups above it compact.
    lay->addWidget(g3, 1);
    return page;
}

namespace {
// The two range pages share one layout: the range fields, the compute and clear
// buttons, and the result grid. Each argument pair is a control and its name.
QWidget* rangePage(FormUi& ui, const char* pageName, TGroupBox& box1, const char* box1Name, TLabel& fromL,
                   const char* fromLName, QLineEdit* from, TLabel& toL, const char* toLName, QLineEdit* to,
                   QPushButton* compute, QPushButton* clear, TGroupBox& box2, const char* box2Name, QWidget* grid) {
    // The fields, buttons and grid arrive already built, because their handlers differ from page
    // to page; only the groups and labels are built here. Adding them to the layouts makes them
    // children of the page.
    QVBoxLayout* lay = nullptr;
    QWidget* page = newPage(pageName, lay);
    auto* g1 = ui.group(box1, box1Name);
    auto* h = new QHBoxLayout(g1);
    h->addWidget(ui.label(fromL, fromLName));
    h->addWidget(from, 1);
    h->addWidget(ui.label(toL, toLName));
    h->addWidget(to, 1);
    h->addWidget(compute);
    // The icon comes from the button's own style, so it follows the look of the desktop. The fixed
    // width leaves room for little more than the icon.
    clear->setIcon(clear->style()->standardIcon(QStyle::SP_DialogResetButton));
    clear->setFixedWidth(30);
    h->addWidget(clear);
    lay->addWidget(g1);
    auto* g2 = ui.group(box2, box2Name);
    (new QVBoxLayout(g2))->addWidget(grid);
    lay->addWidget(g2, 1);
    return page;
}
}  // namespace

QWidget* buildDivizorsPage(FormUi& ui, TMainForm& f) {
    LongTableView* grid = ui.longGrid(QV_NAMED(f, DivStringGrid1));
    // A new width of the list column wraps the rows again while the window is
    // idle: a slice at a time, or, while threads count in the background, a
    // look at their progress now and then.
    auto* rewrap = new QTimer(grid);
    // An interval of 0 fires as soon as the waiting events have been handled, so the window stays
    // responsive between slices.
    rewrap->setInterval(0);
    // The grid is both the timer's parent and the context of the connection, so neither outlives
    // it. The lambda keeps references to ui and f, which must therefore live as long as the grid.
    QObject::connect(rewrap, &QTimer::timeout, grid, [&ui, &f, rewrap] {
        bool more = false;
        // The slice goes through ui.run, like a handler, and reports back through more. That works
        // only because run calls the function before it returns.
        ui.run([&] { more = f.DivRewrapSlice(); });
        // Asked after each slice, since the answer can change with it. While the rewrap waits, the
        // timer looks about 25 times a second instead of spinning; once it no longer waits, the
        // slices follow each other without a pause.
        rewrap->setInterval(f.DivRewrapWaits() ? 40 : 0);
        if (!more) {
            rewrap->stop();
            // Sets the pace back, so that the next change of width starts at once even if the last
            // look had set 40 milliseconds.
            rewrap->setInterval(0);
        }
    });
    // Dragging a column reports many changes, but a running timer is left alone: starting it again
    // would begin its wait anew, and a steady stream of changes could keep pushing the next slice
    // back.
    grid->onLayoutChanged = [rewrap] {
        if (!rewrap->isActive()) rewrap->start();
    };
    return rangePage(ui, "DivizorsPage", QV_NAMED(f, DivGroupBox1), QV_NAMED(f, DivLabel1),
                     ui.edit(QV_NAMED(f, DivEdit1), ui.key(f, &TMainForm::DivEdit1KeyPress)), QV_NAMED(f, DivLabel2),
                     ui.edit(QV_NAMED(f, DivEdit2), ui.key(f, &TMainForm::DivEdit2KeyPress)),
                     ui.button(QV_NAMED(f, DivBitBtn1), ui.on(f, &TMainForm::DivBitBtn1Click)),
                     ui.button(QV_NAMED(f, DivBitBtn2), ui.on(f, &TMainForm::DivBitBtn2Click)),
                     QV_NAMED(f, DivGroupBox2), grid);
}

// The grid is kept in a local variable because the two actions are attached to it after the page
// is built.
QWidget* buildSimplePage(FormUi& ui, TMainForm& f) {
    QWidget* grid = ui.longGrid(QV_NAMED(f, SimpleStringGrid1));
    QWidget* page =
        rangePage(ui, "SimplePage", QV_NAMED(f, SimpleGroupBox1), QV_NAMED(f, SimpleLabel1),
                  ui.edit(QV_NAMED(f, SimpleEdit1), ui.key(f, &TMainForm::SimpleEdit1KeyPress)),
                  QV_NAMED(f, SimpleLabel2), ui.edit(QV_NAMED(f, SimpleEdit2), ui.key(f, &TMainForm::SimpleEdit2KeyPress)),
                  ui.button(QV_NAMED(f, SimpleBitBtn1), ui.on(f, &TMainForm::SimpleBitBtn1Click)),
                  ui.button(QV_NAMED(f, SimpleBitBtn2), ui.on(f, &TMainForm::SimpleBitBtn2Click)),
                  QV_NAMED(f, SimpleGroupBox2), grid);
    // Adding an action to a widget only lists it there and does not pass ownership, so the grid is
    // also handed to ui.action.
    grid->addAction(ui.action(QV_NAMED(f, N5), ui.on(f, &TMainForm::N5Click), grid));
    grid->addAction(ui.action(QV_NAMED(f, N6), ui.on(f, &TMainForm::N6Click), grid));
    return page;
}

QWidget* buildXPage(FormUi& ui, TMainForm& f) {
    QVBoxLayout* lay = nullptr;
    QWidget* page = newPage("XPage", lay);
    auto* g1 = ui.group(QV_NAMED(f, XGroupBox1));
    auto* a = new QGridLayout(g1);
    a->addWidget(ui.edit(QV_NAMED(f, XEdit1), ui.key(f, &TMainForm::XEdit1KeyPress)), 0, 0, 1, 2);
    a->addWidget(ui.panel(QV_NAMED(f, XPanel1)), 1, 0, 1, 2);
    // This frame is a plain Qt widget. Radio buttons exclude each other among children of one
    // parent, so the frame also makes these two a group of their own.
    auto* radios = new QFrame;
    radios->setObjectName("XPanel2");
    radios->setFrameShape(QFrame::StyledPanel);
    auto* rl = new QHBoxLayout(radios);
    rl->addWidget(ui.radio(QV_NAMED(f, XRadioButton1)));
    rl->addWidget(ui.radio(QV_NAMED(f, XRadioButton2)));
    a->addWidget(radios, 2, 0);
    a->addWidget(ui.button(QV_NAMED(f, XBitBtn1), ui.on(f, &TMainForm::XBitBtn1Click)), 2, 1);
    lay->addWidget(g1);

    auto* g2 = ui.group(QV_NAMED(f, XGroupBox2));
    auto* q = new QGridLayout(g2);
    q->addWidget(ui.label(QV_NAMED(f, XLabel3)), 0, 0);
    // The three fields of this group share one key handler.
    q->addWidget(ui.edit(QV_NAMED(f, XEdit2), ui.key(f, &TMainForm::XEdit2KeyPress)), 0, 1);
    q->addWidget(ui.label(QV_NAMED(f, XLabel4)), 0, 2);
    q->addWidget(ui.edit(QV_NAMED(f, XEdit3), ui.key(f, &TMainForm::XEdit2KeyPress)), 0, 3);
    q->addWidget(ui.label(QV_NAMED(f, XLabel5)), 0, 4);
    q->addWidget(ui.edit(QV_NAMED(f, XEdit4), ui.key(f, &TMainForm::XEdit2KeyPress)), 0, 5);
    q->addWidget(ui.label(QV_NAMED(f, XLabel1)), 1, 0);
    q->addWidget(ui.panel(QV_NAMED(f, XPanel3)), 1, 1, 1, 5);
    q->addWidget(ui.label(QV_NAMED(f, XLabel2)), 2, 0);
    q->addWidget(ui.panel(QV_NAMED(f, XPanel4)), 2, 1, 1, 5);
    auto* note = ui.label(QV_NAMED(f, XLabel6));
    // Wrapping lets the note grow in height; on one line, a long text would force the whole page
    // to be wider.
    note->setWordWrap(true);
    q->addWidget(note, 3, 0, 1, 4);
    q->addWidget(ui.button(QV_NAMED(f, XBitBtn2), ui.on(f, &TMainForm::XBitBtn2Click)), 3, 4, 1, 2);
    lay->addWidget(g2);
    // Nothing on this page can use spare height, so the stretch collects it at the bottom and
    // holds both groups at the top.
    lay->addStretch();
    return page;
}

QWidget* buildMnPage(FormUi& ui, TMainForm& f) {
    QVBoxLayout* lay = nullptr;
    QWidget* page = newPage("MnPage", lay);
    // Builds one group and adds it to the page, so the order of the calls is the order on the
    // screen. The panel has twice the stretch of a field: with two fields the widths go 1 to 1 to
    // 2, so the panel gets about half; with one field it gets about two thirds.
    auto row = [&](TGroupBox& box, const char* boxName, std::initializer_list<QLineEdit*> edits, QPushButton* btn,
                   ResultPanel* panel) {
        auto* g = ui.group(box, boxName);
        auto* h = new QHBoxLayout(g);
        for (QLineEdit* e : edits) h->addWidget(e, 1);
        h->addWidget(btn);
        h->addWidget(panel, 2);
        lay->addWidget(g);
    };
    row(QV_NAMED(f, MnGroupBox1),
        {ui.edit(QV_NAMED(f, MnEdit1), ui.key(f, &TMainForm::MnEdit1KeyPress)),
         ui.edit(QV_NAMED(f, MnEdit2), ui.key(f, &TMainForm::MnEdit1KeyPress))},
        ui.button(QV_NAMED(f, MnBitBtn1), ui.on(f, &TMainForm::MnBitBtn1Click)), ui.panel(QV_NAMED(f, MnPanel1)));
    row(QV_NAMED(f, MnGroupBox2),
        {ui.edit(QV_NAMED(f, MnEdit3), ui.key(f, &TMainForm::MnEdit3KeyPress)),
         ui.edit(QV_NAMED(f, MnEdit4), ui.key(f, &TMainForm::MnEdit3KeyPress))},
        ui.button(QV_NAMED(f, MnBitBtn2), ui.on(f, &TMainForm::MnBitBtn2Click)), ui.panel(QV_NAMED(f, MnPanel2)));
    // The third group takes a single field, which is why the fields are passed as a list.
    row(QV_NAMED(f, MnGroupBox3), {ui.edit(QV_NAMED(f, MnEdit5), ui.key(f, &TMainForm::MnEdit5KeyPress))},
        ui.button(QV_NAMED(f, MnBitBtn3), ui.on(f, &TMainForm::MnBitBtn3Click)), ui.panel(QV_NAMED(f, MnPanel3)));
    auto* g = ui.group(QV_NAMED(f, GroupBox2));
    (new QVBoxLayout(g))->addWidget(picture("HalvettoImage2"));
    lay->addWidget(g, 1);
    return page;
}

}  // namespace qv
