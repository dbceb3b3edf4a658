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
#include "forms/MainForm.h"
#include "Pages.h"

namespace qv {

namespace {
// One formula slot of the page: enabled box, formula, history buttons, style
// and colours. The widgets come made; this lays them out.
QGroupBox* graphSlot(QGroupBox* g, QCheckBox* enabled, QLabel* y, QComboBox* formula, QLabel* plus, QLabel* minus,
                     QRadioButton* dots, QRadioButton* line, QLabel* l1, QLabel* l2, QComboBox* c1, QComboBox* c2) {
    auto* lay = new QGridLayout(g);
    lay->addWidget(enabled, 0, 0, 1, 4);
    lay->addWidget(y, 1, 0);
    lay->addWidget(formula, 1, 1, 1, 3);
    auto* pm = new QHBoxLayout;
    pm->addWidget(plus);
    pm->addWidget(minus);
    pm->addStretch();
    lay->addLayout(pm, 2, 0, 1, 4);
    lay->addWidget(dots, 3, 0, 1, 2);
    lay->addWidget(line, 3, 2, 1, 2);
    lay->addWidget(l1, 4, 0, 1, 2);
    lay->addWidget(c1, 4, 2, 1, 2);
    lay->addWidget(l2, 5, 0, 1, 2);
    lay->addWidget(c2, 5, 2, 1, 2);
    return g;
}
}  // namespace

QWidget* buildGraphPage(FormUi& ui, TMainForm& f) {
    auto* page = new QWidget;
    page->setObjectName("GraphPage");
    auto* lay = new QHBoxLayout(page);

    auto* left = new QVBoxLayout;
    left->addWidget(ui.label(QV_NAMED(f, GraphLabel0)));
    auto* scroll = new QScrollArea;
    scroll->setObjectName("GraphScrollBox1");
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget;
    auto* col = new QVBoxLayout(column);
    auto formulaKey = [&f](char32_t& k) { f.GraphEdit1KeyPress(k); };
    col->addWidget(graphSlot(ui.group(QV_NAMED(f, GraphGroupBox1)), ui.checkBox(QV_NAMED(f, GraphCheckBox1)),
                             ui.label(QV_NAMED(f, GraphLabel1)), ui.formulaBox(QV_NAMED(f, GraphEdit1), formulaKey),
                             ui.label(QV_NAMED(f, StaticText1)), ui.label(QV_NAMED(f, StaticText2)),
                             ui.radio(QV_NAMED(f, GraphButton1_1)), ui.radio(QV_NAMED(f, GraphButton1_2)),
                             ui.label(QV_NAMED(f, GraphLabel1_1)), ui.label(QV_NAMED(f, GraphLabel1_2)),
                             ui.colorBox(QV_NAMED(f, GraphColorBox1)), ui.colorBox(QV_NAMED(f, GraphColorBox2))));
    col->addWidget(graphSlot(ui.group(QV_NAMED(f, GraphGroupBox2)), ui.checkBox(QV_NAMED(f, GraphCheckBox2)),
                             ui.label(QV_NAMED(f, GraphLabel2)), ui.formulaBox(QV_NAMED(f, GraphEdit2), formulaKey),
                             ui.label(QV_NAMED(f, StaticText4)), ui.label(QV_NAMED(f, StaticText3)),
                             ui.radio(QV_NAMED(f, GraphButton2_1)), ui.radio(QV_NAMED(f, GraphButton2_2)),
                             ui.label(QV_NAMED(f, GraphLabel2_1)), ui.label(QV_NAMED(f, GraphLabel2_2)),
                             ui.colorBox(QV_NAMED(f, GraphColorBox3)), ui.colorBox(QV_NAMED(f, GraphColorBox4))));
    col->addWidget(ui.button(QV_NAMED(f, GraphBitBtn4)));
    auto* opts = ui.group(QV_NAMED(f, GraphGroupBox3));
    auto* og = new QGridLayout(opts);
    og->addWidget(ui.label(QV_NAMED(f, GraphLabel3)), 0, 0);
    og->addWidget(ui.edit(QV_NAMED(f, GraphEdit3), ui.key(f, &TMainForm::GraphEdit3KeyPress)), 0, 1, 1, 3);
    og->addWidget(ui.checkBox(QV_NAMED(f, GraphCheckBox3)), 1, 0, 1, 4);
    og->addWidget(ui.label(QV_NAMED(f, GraphLabel4)), 2, 0);
    og->addWidget(ui.edit(QV_NAMED(f, GraphEdit4), ui.key(f, &TMainForm::GraphEdit3KeyPress)), 2, 1, 1, 3);
    og->addWidget(ui.label(QV_NAMED(f, GraphLabel5)), 3, 0, 1, 4);
    og->addWidget(ui.label(QV_NAMED(f, GraphLabel6)), 4, 0);
    og->addWidget(ui.edit(QV_NAMED(f, GraphEdit5), ui.key(f, &TMainForm::GraphEdit3KeyPress)), 4, 1);
    og->addWidget(ui.label(QV_NAMED(f, GraphLabel7)), 4, 2);
    og->addWidget(ui.edit(QV_NAMED(f, GraphEdit6), ui.key(f, &TMainForm::GraphEdit3KeyPress)), 4, 3);
    og->addWidget(ui.button(QV_NAMED(f, GraphBitBtn3)), 5, 0, 1, 4);
    col->addWidget(opts);
    col->addStretch();
    scroll->setWidget(column);
    left->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ui.button(QV_NAMED(f, GraphBitBtn2)));
    buttons->addWidget(ui.button(QV_NAMED(f, GraphBitBtn1)));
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
    tools->addWidget(ui.comboBox(QV_NAMED(f, GraphComboBox1)));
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
