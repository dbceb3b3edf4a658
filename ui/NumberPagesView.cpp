#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "FormUi.h"
#include "Pages.h"

namespace qv {

namespace {
QLabel* bigLabel(QLabel* l) {
    QFont f = l->font();
    f.setPixelSize(24);
    f.setBold(true);
    l->setFont(f);
    return l;
}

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
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    lay = new QVBoxLayout(page);
    return page;
}

QLineEdit* baseEdit(QLineEdit* e) {
    e->setFixedWidth(34);
    return e;
}
}  // namespace

QWidget* buildGeneralPage(FormUi& ui) {
    TMainForm& f = ui.form();
    QVBoxLayout* lay = nullptr;
    QWidget* page = newPage("GeneralNumberPage", lay);
    auto* g1 = ui.group(f.GeneralGroupBox1, "GeneralGroupBox1");
    auto* h = new QHBoxLayout(g1);
    h->addWidget(ui.label(f.GeneralLabel1, "GeneralLabel1"));
    h->addWidget(ui.edit(f.GeneralEdit1, "GeneralEdit1"), 1);
    h->addWidget(ui.button(f.GeneralBitBtn1, "GeneralBitBtn1", &TMainForm::GeneralBitBtn1Click));
    lay->addWidget(g1);
    auto* grids = new QHBoxLayout;
    auto* g2 = ui.group(f.GeneralGroupBox2, "GeneralGroupBox2");
    (new QVBoxLayout(g2))->addWidget(ui.grid(f.GeneralStringGrid1, "GeneralStringGrid1"));
    auto* g3 = ui.group(f.GeneralGroupBox3, "GeneralGroupBox3");
    (new QVBoxLayout(g3))->addWidget(ui.grid(f.GeneralStringGrid2, "GeneralStringGrid2"));
    grids->addWidget(g2, 3);
    grids->addWidget(g3, 2);
    lay->addLayout(grids, 1);
    return page;
}

QWidget* buildSystemPage(FormUi& ui) {
    TMainForm& f = ui.form();
    QVBoxLayout* lay = nullptr;
    QWidget* page = newPage("SystemPage", lay);

    auto* g1 = ui.group(f.SysGroupBox1, "SysGroupBox1");
    auto* c = new QGridLayout(g1);
    c->addWidget(ui.edit(f.SysEdit1, "SysEdit1"), 0, 0);
    c->addWidget(baseEdit(ui.edit(f.SysEdit2, "SysEdit2")), 0, 1);
    c->addWidget(ui.upDown(f.SysUpDown1, f.SysEdit2, "SysUpDown1"), 0, 2);
    c->addWidget(bigLabel(ui.label(f.SysLabel2, "SysLabel2")), 0, 3);
    c->addWidget(ui.panel(f.SysPanel1, "SysPanel1"), 0, 4);
    c->addWidget(baseEdit(ui.edit(f.SysEdit3, "SysEdit3")), 0, 5);
    c->addWidget(ui.upDown(f.SysUpDown2, f.SysEdit3, "SysUpDown2"), 0, 6);
    c->addWidget(ui.button(f.SysBitBtn4, "SysBitBtn4", &TMainForm::SysBitBtn4Click), 1, 4, 1, 3);
    c->setColumnStretch(0, 1);
    c->setColumnStretch(4, 1);
    lay->addWidget(g1);

    auto* g2 = ui.group(f.SysGroupBox2, "SysGroupBox2");
    auto* a = new QGridLayout(g2);
    a->addWidget(ui.edit(f.SysEdit4, "SysEdit4"), 0, 1);
    a->addWidget(baseEdit(ui.edit(f.SysEdit6, "SysEdit6")), 0, 2);
    a->addWidget(ui.upDown(f.SysUpDown3, f.SysEdit6, "SysUpDown3"), 0, 3);
    // The operator panel shows the sign of the last operation; it is no result panel.
    auto* op = bigLabel(ui.label(f.SysPanel3, "SysPanel3"));
    op->setFrameShape(QFrame::Panel);
    op->setFrameShadow(QFrame::Sunken);
    op->setAlignment(Qt::AlignCenter);
    op->setFixedSize(34, 34);
    a->addWidget(op, 1, 0);
    a->addWidget(ui.edit(f.SysEdit5, "SysEdit5"), 1, 1);
    a->addWidget(baseEdit(ui.edit(f.SysEdit7, "SysEdit7")), 1, 2);
    a->addWidget(ui.upDown(f.SysUpDown4, f.SysEdit7, "SysUpDown4"), 1, 3);
    a->addWidget(bigLabel(ui.label(f.SysLabel1, "SysLabel1")), 0, 4, 2, 1);
    a->addWidget(ui.panel(f.SysPanel2, "SysPanel2"), 0, 5, 2, 1);
    a->addWidget(baseEdit(ui.edit(f.SysEdit8, "SysEdit8")), 0, 6, 2, 1);
    a->addWidget(ui.upDown(f.SysUpDown5, f.SysEdit8, "SysUpDown5"), 0, 7, 2, 1);
    // The operator buttons are placed by the window's layout rules, not by Qt.
    auto* row = new QWidget;
    row->setObjectName("SysButtonRow");
    row->setMinimumHeight(28);
    for (auto [btn, name, h] : {std::tuple{&f.SysBitBtn1, "SysBitBtn1", &TMainForm::SysBitBtn1Click},
                                std::tuple{&f.SysBitBtn2, "SysBitBtn2", &TMainForm::SysBitBtn2Click},
                                std::tuple{&f.SysBitBtn3, "SysBitBtn3", &TMainForm::SysBitBtn3Click}})
        ui.button(*btn, name, h)->setParent(row);
    a->addWidget(row, 2, 5, 1, 3);
    a->setColumnStretch(1, 1);
    a->setColumnStretch(5, 1);
    lay->addWidget(g2);

    auto* g3 = ui.group(f.GroupBox1, "GroupBox1");
    (new QVBoxLayout(g3))->addWidget(picture("HalvettoImage1"));
    lay->addWidget(g3, 1);
    return page;
}

namespace {
QWidget* rangePage(FormUi& ui, const char* pageName, TGroupBox& box1, const char* box1Name, TLabel& fromL,
                   const char* fromLName, TEdit& from, const char* fromName, TLabel& toL, const char* toLName,
                   TEdit& to, const char* toName, TButton& compute, const char* computeName,
                   FormUi::Handler computeClick, TButton& clear, const char* clearName, FormUi::Handler clearClick,
                   TGroupBox& box2, const char* box2Name, TStringGrid& grid, const char* gridName) {
    QVBoxLayout* lay = nullptr;
    QWidget* page = newPage(pageName, lay);
    auto* g1 = ui.group(box1, box1Name);
    auto* h = new QHBoxLayout(g1);
    h->addWidget(ui.label(fromL, fromLName));
    h->addWidget(ui.edit(from, fromName), 1);
    h->addWidget(ui.label(toL, toLName));
    h->addWidget(ui.edit(to, toName), 1);
    h->addWidget(ui.button(compute, computeName, computeClick));
    auto* clr = ui.button(clear, clearName, clearClick);
    clr->setIcon(clr->style()->standardIcon(QStyle::SP_DialogResetButton));
    clr->setFixedWidth(30);
    h->addWidget(clr);
    lay->addWidget(g1);
    auto* g2 = ui.group(box2, box2Name);
    (new QVBoxLayout(g2))->addWidget(ui.grid(grid, gridName));
    lay->addWidget(g2, 1);
    return page;
}
}  // namespace

QWidget* buildDivizorsPage(FormUi& ui) {
    TMainForm& f = ui.form();
    return rangePage(ui, "DivizorsPage", f.DivGroupBox1, "DivGroupBox1", f.DivLabel1, "DivLabel1", f.DivEdit1,
                     "DivEdit1", f.DivLabel2, "DivLabel2", f.DivEdit2, "DivEdit2", f.DivBitBtn1, "DivBitBtn1",
                     &TMainForm::DivBitBtn1Click, f.DivBitBtn2, "DivBitBtn2", &TMainForm::DivBitBtn2Click,
                     f.DivGroupBox2, "DivGroupBox2", f.DivStringGrid1, "DivStringGrid1");
}

QWidget* buildSimplePage(FormUi& ui) {
    TMainForm& f = ui.form();
    QWidget* page = rangePage(ui, "SimplePage", f.SimpleGroupBox1, "SimpleGroupBox1", f.SimpleLabel1, "SimpleLabel1",
                     f.SimpleEdit1, "SimpleEdit1", f.SimpleLabel2, "SimpleLabel2", f.SimpleEdit2, "SimpleEdit2",
                     f.SimpleBitBtn1, "SimpleBitBtn1", &TMainForm::SimpleBitBtn1Click, f.SimpleBitBtn2,
                     "SimpleBitBtn2", &TMainForm::SimpleBitBtn2Click, f.SimpleGroupBox2, "SimpleGroupBox2",
                     f.SimpleStringGrid1, "SimpleStringGrid1");
    auto* grid = page->findChild<QTableView*>("SimpleStringGrid1");
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->addAction(ui.action(f.N5, "N5", [&f] { f.N5Click(); }, grid));
    grid->addAction(ui.action(f.N6, "N6", [&f] { f.N6Click(); }, grid));
    return page;
}

QWidget* buildXPage(FormUi& ui) {
    TMainForm& f = ui.form();
    QVBoxLayout* lay = nullptr;
    QWidget* page = newPage("XPage", lay);
    auto* g1 = ui.group(f.XGroupBox1, "XGroupBox1");
    auto* a = new QGridLayout(g1);
    a->addWidget(ui.edit(f.XEdit1, "XEdit1"), 0, 0, 1, 2);
    a->addWidget(ui.panel(f.XPanel1, "XPanel1"), 1, 0, 1, 2);
    auto* radios = new QFrame;
    radios->setObjectName("XPanel2");
    radios->setFrameShape(QFrame::StyledPanel);
    auto* rl = new QHBoxLayout(radios);
    rl->addWidget(ui.radio(f.XRadioButton1, "XRadioButton1"));
    rl->addWidget(ui.radio(f.XRadioButton2, "XRadioButton2"));
    a->addWidget(radios, 2, 0);
    a->addWidget(ui.button(f.XBitBtn1, "XBitBtn1", &TMainForm::XBitBtn1Click), 2, 1);
    lay->addWidget(g1);

    auto* g2 = ui.group(f.XGroupBox2, "XGroupBox2");
    auto* q = new QGridLayout(g2);
    q->addWidget(ui.label(f.XLabel3, "XLabel3"), 0, 0);
    q->addWidget(ui.edit(f.XEdit2, "XEdit2"), 0, 1);
    q->addWidget(ui.label(f.XLabel4, "XLabel4"), 0, 2);
    q->addWidget(ui.edit(f.XEdit3, "XEdit3"), 0, 3);
    q->addWidget(ui.label(f.XLabel5, "XLabel5"), 0, 4);
    q->addWidget(ui.edit(f.XEdit4, "XEdit4"), 0, 5);
    q->addWidget(ui.label(f.XLabel1, "XLabel1"), 1, 0);
    q->addWidget(ui.panel(f.XPanel3, "XPanel3"), 1, 1, 1, 5);
    q->addWidget(ui.label(f.XLabel2, "XLabel2"), 2, 0);
    q->addWidget(ui.panel(f.XPanel4, "XPanel4"), 2, 1, 1, 5);
    auto* note = ui.label(f.XLabel6, "XLabel6");
    note->setWordWrap(true);
    q->addWidget(note, 3, 0, 1, 4);
    q->addWidget(ui.button(f.XBitBtn2, "XBitBtn2", &TMainForm::XBitBtn2Click), 3, 4, 1, 2);
    lay->addWidget(g2);
    lay->addStretch();
    return page;
}

QWidget* buildMnPage(FormUi& ui) {
    TMainForm& f = ui.form();
    QVBoxLayout* lay = nullptr;
    QWidget* page = newPage("MnPage", lay);
    auto row = [&](TGroupBox& box, const char* boxName, std::initializer_list<std::pair<TEdit*, const char*>> edits,
                   TButton& btn, const char* btnName, FormUi::Handler click, TPanel& panel, const char* panelName) {
        auto* g = ui.group(box, boxName);
        auto* h = new QHBoxLayout(g);
        for (auto [e, n] : edits) h->addWidget(ui.edit(*e, n), 1);
        h->addWidget(ui.button(btn, btnName, click));
        h->addWidget(ui.panel(panel, panelName), 2);
        lay->addWidget(g);
    };
    row(f.MnGroupBox1, "MnGroupBox1", {{&f.MnEdit1, "MnEdit1"}, {&f.MnEdit2, "MnEdit2"}}, f.MnBitBtn1, "MnBitBtn1",
        &TMainForm::MnBitBtn1Click, f.MnPanel1, "MnPanel1");
    row(f.MnGroupBox2, "MnGroupBox2", {{&f.MnEdit3, "MnEdit3"}, {&f.MnEdit4, "MnEdit4"}}, f.MnBitBtn2, "MnBitBtn2",
        &TMainForm::MnBitBtn2Click, f.MnPanel2, "MnPanel2");
    row(f.MnGroupBox3, "MnGroupBox3", {{&f.MnEdit5, "MnEdit5"}}, f.MnBitBtn3, "MnBitBtn3",
        &TMainForm::MnBitBtn3Click, f.MnPanel3, "MnPanel3");
    auto* g = ui.group(f.GroupBox2, "GroupBox2");
    (new QVBoxLayout(g))->addWidget(picture("HalvettoImage2"));
    lay->addWidget(g, 1);
    return page;
}

}  // namespace qv
