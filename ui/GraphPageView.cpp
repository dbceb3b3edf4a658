#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "FormUi.h"
#include "Pages.h"

namespace qv {

namespace {
QGroupBox* graphSlot(FormUi& ui, TGroupBox& box, const char* boxName, TCheckBox& enabled, const char* enabledName,
                     TLabel& y, const char* yName, TComboBox& formula, const char* formulaName, TLabel& plus,
                     const char* plusName, TLabel& minus, const char* minusName, TRadioButton& dots,
                     const char* dotsName, TRadioButton& line, const char* lineName, TLabel& l1, const char* l1Name,
                     TLabel& l2, const char* l2Name, TColorBox& c1, const char* c1Name, TColorBox& c2,
                     const char* c2Name) {
    auto* g = ui.group(box, boxName);
    auto* lay = new QGridLayout(g);
    lay->addWidget(ui.checkBox(enabled, enabledName), 0, 0, 1, 4);
    lay->addWidget(ui.label(y, yName), 1, 0);
    lay->addWidget(ui.formulaBox(formula, formulaName), 1, 1, 1, 3);
    auto* pm = new QHBoxLayout;
    pm->addWidget(ui.label(plus, plusName));
    pm->addWidget(ui.label(minus, minusName));
    pm->addStretch();
    lay->addLayout(pm, 2, 0, 1, 4);
    lay->addWidget(ui.radio(dots, dotsName), 3, 0, 1, 2);
    lay->addWidget(ui.radio(line, lineName), 3, 2, 1, 2);
    lay->addWidget(ui.label(l1, l1Name), 4, 0, 1, 2);
    lay->addWidget(ui.colorBox(c1, c1Name), 4, 2, 1, 2);
    lay->addWidget(ui.label(l2, l2Name), 5, 0, 1, 2);
    lay->addWidget(ui.colorBox(c2, c2Name), 5, 2, 1, 2);
    return g;
}
}  // namespace

QWidget* buildGraphPage(FormUi& ui) {
    TMainForm& f = ui.form();
    auto* page = new QWidget;
    page->setObjectName("GraphPage");
    auto* lay = new QHBoxLayout(page);

    auto* left = new QVBoxLayout;
    left->addWidget(ui.label(f.GraphLabel0, "GraphLabel0"));
    auto* scroll = new QScrollArea;
    scroll->setObjectName("GraphScrollBox1");
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget;
    auto* col = new QVBoxLayout(column);
    col->addWidget(graphSlot(ui, f.GraphGroupBox1, "GraphGroupBox1", f.GraphCheckBox1, "GraphCheckBox1",
                             f.GraphLabel1, "GraphLabel1", f.GraphEdit1, "GraphEdit1", f.StaticText1, "StaticText1",
                             f.StaticText2, "StaticText2", f.GraphButton1_1, "GraphButton1_1", f.GraphButton1_2,
                             "GraphButton1_2", f.GraphLabel1_1, "GraphLabel1_1", f.GraphLabel1_2, "GraphLabel1_2",
                             f.GraphColorBox1, "GraphColorBox1", f.GraphColorBox2, "GraphColorBox2"));
    col->addWidget(graphSlot(ui, f.GraphGroupBox2, "GraphGroupBox2", f.GraphCheckBox2, "GraphCheckBox2",
                             f.GraphLabel2, "GraphLabel2", f.GraphEdit2, "GraphEdit2", f.StaticText4, "StaticText4",
                             f.StaticText3, "StaticText3", f.GraphButton2_1, "GraphButton2_1", f.GraphButton2_2,
                             "GraphButton2_2", f.GraphLabel2_1, "GraphLabel2_1", f.GraphLabel2_2, "GraphLabel2_2",
                             f.GraphColorBox3, "GraphColorBox3", f.GraphColorBox4, "GraphColorBox4"));
    col->addWidget(ui.button(f.GraphBitBtn4, "GraphBitBtn4", nullptr));
    auto* opts = ui.group(f.GraphGroupBox3, "GraphGroupBox3");
    auto* og = new QGridLayout(opts);
    og->addWidget(ui.label(f.GraphLabel3, "GraphLabel3"), 0, 0);
    og->addWidget(ui.edit(f.GraphEdit3, "GraphEdit3"), 0, 1, 1, 3);
    og->addWidget(ui.checkBox(f.GraphCheckBox3, "GraphCheckBox3"), 1, 0, 1, 4);
    og->addWidget(ui.label(f.GraphLabel4, "GraphLabel4"), 2, 0);
    og->addWidget(ui.edit(f.GraphEdit4, "GraphEdit4"), 2, 1, 1, 3);
    og->addWidget(ui.label(f.GraphLabel5, "GraphLabel5"), 3, 0, 1, 4);
    og->addWidget(ui.label(f.GraphLabel6, "GraphLabel6"), 4, 0);
    og->addWidget(ui.edit(f.GraphEdit5, "GraphEdit5"), 4, 1);
    og->addWidget(ui.label(f.GraphLabel7, "GraphLabel7"), 4, 2);
    og->addWidget(ui.edit(f.GraphEdit6, "GraphEdit6"), 4, 3);
    og->addWidget(ui.button(f.GraphBitBtn3, "GraphBitBtn3", nullptr), 5, 0, 1, 4);
    col->addWidget(opts);
    col->addStretch();
    scroll->setWidget(column);
    left->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ui.button(f.GraphBitBtn2, "GraphBitBtn2", nullptr));
    buttons->addWidget(ui.button(f.GraphBitBtn1, "GraphBitBtn1", nullptr));
    left->addLayout(buttons);
    lay->addLayout(left, 0);

    auto* panel = new QFrame;
    panel->setObjectName("GraphPanel1");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(4, 4, 4, 4);
    auto* tools = new QHBoxLayout;
    auto* pointer = new QToolButton;
    pointer->setObjectName("GraphSpeedButton1");
    pointer->setText(QStringLiteral("↖"));
    pointer->setCheckable(true);
    pointer->setChecked(f.GraphSpeedButton1.Down);
    auto* hand = new QToolButton;
    hand->setObjectName("GraphSpeedButton2");
    hand->setText(QStringLiteral("✋"));
    hand->setEnabled(f.GraphSpeedButton2.Enabled);
    tools->addWidget(pointer);
    tools->addWidget(hand);
    tools->addStretch();
    tools->addWidget(ui.comboBox(f.GraphComboBox1, "GraphComboBox1"));
    pl->addLayout(tools);
    auto* area = new QScrollArea;
    area->setObjectName("GraphScrollBox2");
    area->setAlignment(Qt::AlignCenter);
    auto* image = new QLabel;
    image->setObjectName("GraphImage1");
    image->setCursor(Qt::CrossCursor);
    image->setAutoFillBackground(true);
    QPalette pal = image->palette();
    pal.setColor(QPalette::Window, Qt::white);
    image->setPalette(pal);
    area->setWidget(image);
    pl->addWidget(area, 1);
    lay->addWidget(panel, 1);
    return page;
}

}  // namespace qv
