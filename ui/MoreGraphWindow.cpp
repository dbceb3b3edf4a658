#include "MoreGraphWindow.h"

#include "Binder.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qv {

namespace {

// The small framed "+" and "-" texts that act as buttons.
void makeSmallButton(QPushButton* b, int size) {
    b->setFixedSize(size, size);
    b->setCursor(Qt::PointingHandCursor);
    // Without a focus policy a click leaves the keyboard focus in the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; border: 1px solid palette(mid); }"));
}

// A height of zero raises the widget by 3 pixels instead of 2 and leaves its height for the caller
// to set. A control with Top 10 lands at 8 when the height is 24, and at 7 when it is 0.
void place(QWidget* w, const TControl& c, int height) {
    w->move(c.Left, height > 0 ? c.Top - 2 : c.Top - 3);
    if (c.Width > 0) w->setFixedWidth(c.Width);
    if (height > 0) w->setFixedHeight(height);
}

}  // namespace

MoreGraphWindow::MoreGraphWindow(WindowContext& c)
    : FormWindow(form_, c.run, c.parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint, "MoreGraphForm"),
      form_(c.main, c.host, c.app) {
    TMoreGraphForm& f = form_;
    setModal(true);
    // The dialog's creation places its rows; the window lays them out where they stand.
    ui_.run([&f] { f.FormCreate(); });

    auto* top = new QHBoxLayout;
    top->addWidget(ui_.label(QV_NAMED(f, MGLabel1)));
    QComboBox* name = ui_.formulaBox(QV_NAMED(f, MGComboBox2), [&f](char32_t& k) { f.MGComboBox2KeyPress(k); });
    // No completion may type ahead of the user: a name is taken as typed.
    name->setCompleter(nullptr);
    // Typing a name leaves the rows alone; choosing one from the list (or Enter,
    // through the key handler) loads its set. The text is taken here: the box's
    // own copy may not have run yet.
    connect(name->lineEdit(), &QLineEdit::textEdited, this, [this, name] {
        form_.MGComboBox2.Text = name->currentText().toStdString();
        ui_.run([this] { form_.MGComboBox2Edit(); });
    });
    connect(name, &QComboBox::activated, this, [this, name] {
        form_.MGComboBox2.Text = name->currentText().toStdString();
        ui_.run([this] { form_.MGComboBox2Change(); });
    });
    top->addWidget(name, 1);
    QPushButton* save = ui_.button(QV_NAMED(f, MGStaticText1), FormUi::on(f, &TMoreGraphForm::MGStaticText1Click));
    QPushButton* remove = ui_.button(QV_NAMED(f, MGStaticText2), FormUi::on(f, &TMoreGraphForm::MGStaticText2Click));
    for (QPushButton* b : {save, remove}) {
        makeSmallButton(b, 21);
        top->addWidget(b);
    }

    auto* panel3 = ui_.custom(new QFrame, f.Panel3, "Panel3");
    panel3->setFrameShape(QFrame::StyledPanel);
    auto* countLay = new QHBoxLayout(panel3);
    countLay->setContentsMargins(4, 1, 4, 1);
    countLay->addWidget(ui_.label(QV_NAMED(f, MGLabel2)));
    // The arrows step the count, and digits typed into it set it.
    auto* count = ui_.custom(new QSpinBox, f.MGUpDown1, "MGUpDown1", {});
    if (auto* number = count->findChild<QLineEdit*>())
        ui_.bindKeys(number, nullptr, [&f](char32_t& k) { f.MGUpDown1KeyPress(k); });
    count->setRange(f.MGUpDown1.Min, f.MGUpDown1.Max);
    count->setWrapping(f.MGUpDown1.Wrap);
    count->setFixedWidth(48);
    binder_.add([count, &f] {
        if (count->value() != f.MGUpDown1.Position) {
            const QSignalBlocker quiet(count);
            count->setValue(f.MGUpDown1.Position);
        }
    });
    connect(count, &QSpinBox::valueChanged, this, [this](int v) {
        ui_.run([this, v] { form_.MGUpDown1Set(v); });
    });
    countLay->addWidget(count);
    countLay->addStretch(1);

    auto* scroll = ui_.custom(new QScrollArea, f.MGScrollBox1, "MGScrollBox1");
    auto* rows = new QWidget;
    // The rows' places are those of the design, made for a small font.
    QFont small = rows->font();
    small.setPointSizeF(small.pointSizeF() - 1);
    rows->setFont(small);
    rows->setFixedSize(368, 37 * TMoreGraphForm::RowCount + 4);
    for (int n = 1; n <= TMoreGraphForm::RowCount; ++n) buildRow(n, rows);
    scroll->setWidget(rows);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content is as tall as the rows shown.
    binder_.add([rows, &f] { rows->setFixedHeight(37 * f.count() + 4); });

    QTextEdit* note = ui_.memo(QV_NAMED(f, MGMemo1));
    note->setFixedHeight(36);
    note->setFrameShape(QFrame::NoFrame);
    note->viewport()->setAutoFillBackground(false);
    QPushButton* ok = ui_.button(QV_NAMED(f, BitBtn1), FormUi::on(f, &TMoreGraphForm::BitBtn1Click));
    ok->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note, 1);
    bottom->addWidget(ok, 0, Qt::AlignBottom);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(3);
    lay->addLayout(top);
    lay->addWidget(panel3);
    // The rule of a refused key, as a line of its own while it is news.
    QLabel* rule = ui_.label(QV_NAMED(f, MGRuleLabel));
    rule->setWordWrap(true);
    lay->addWidget(rule);
    lay->addWidget(scroll, 1);
    lay->addLayout(bottom);
    setFixedSize(TMoreGraphForm::ClientWidth, TMoreGraphForm::ClientHeight);
}

// Rows count from 1 and the form's arrays from 0: row 1 uses index 0, is named MGRowPanel1 and
// passes 1 to the plus and minus handlers. The panel is a child of rows, which deletes it, so the
// caller may ignore the returned pointer.
QWidget* MoreGraphWindow::buildRow(int n, QWidget* rows) {
    TMoreGraphForm& f = form_;
    const size_t i = static_cast<size_t>(n - 1);
    const std::string k = std::to_string(n);
    auto* panel = ui_.custom(new QFrame(rows), f.MGRowPanels[i], ("MGRowPanel" + k).c_str());
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(f.MGRowPanels[i].Left, f.MGRowPanels[i].Top, f.MGRowPanels[i].Width, f.MGRowPanels[i].Height);

    QLabel* label = ui_.label(f.MGRowLabels[i], ("MGRowLabel" + k).c_str());
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QComboBox* formula = ui_.formulaBox(f.MGRowFormulas[i], ("MGRowFormula" + k).c_str());
    formula->setCompleter(nullptr);
    QPushButton* plus = ui_.button(f.MGRowPlus[i], ("MGRowPlus" + k).c_str(), [&f, n] { f.MGSTClickPlus(n); });
    QPushButton* minus = ui_.button(f.MGRowMinus[i], ("MGRowMinus" + k).c_str(), [&f, n] { f.MGSTClickMinus(n); });
    QLabel* fromLabel = ui_.label(f.MGRowFromLabels[i], ("MGRowFromLabel" + k).c_str());
    QLineEdit* from = ui_.edit(f.MGRowFromEdits[i], ("MGRowFromEdit" + k).c_str());
    QLabel* toLabel = ui_.label(f.MGRowToLabels[i], ("MGRowToLabel" + k).c_str());
    QLineEdit* to = ui_.edit(f.MGRowToEdits[i], ("MGRowToEdit" + k).c_str());

    // Reparenting moves a widget to the corner of its new parent, so it must come before the
    // placing below, whose coordinates are relative to the panel.
    for (QWidget* w : std::initializer_list<QWidget*>{label, formula, plus, minus, fromLabel, from, toLabel, to})
        w->setParent(panel);
    // A label reaches up to the control after it.
    place(label, f.MGRowLabels[i], 0);
    // With the label at Left 8 and the formula box at 40, the width is 40 - 8 - 1 = 31, which
    // leaves one pixel between them.
    label->resize(f.MGRowFormulas[i].Left - f.MGRowLabels[i].Left - 1, 20);
    place(formula, f.MGRowFormulas[i], 24);
    for (QPushButton* b : {plus, minus}) makeSmallButton(b, 15);
    plus->move(f.MGRowPlus[i].Left, f.MGRowPlus[i].Top);
    minus->move(f.MGRowMinus[i].Left, f.MGRowMinus[i].Top);
    place(fromLabel, f.MGRowFromLabels[i], 0);
    fromLabel->resize(f.MGRowFromEdits[i].Left - f.MGRowFromLabels[i].Left - 1, 20);
    place(from, f.MGRowFromEdits[i], 24);
    place(toLabel, f.MGRowToLabels[i], 0);
    toLabel->resize(f.MGRowToEdits[i].Left - f.MGRowToLabels[i].Left - 1, 20);
    place(to, f.MGRowToEdits[i], 24);
    // Any change of a row's texts means the set is no longer what its file holds.
    auto changed = [this] { ui_.run([this] { form_.ChangeEdit(); }); };
    // The formula's text is copied into the form before ChangeEdit runs, for the same reason as at
    // the name box. Typing and choosing from the list are separate signals, so both are connected
    // to this.
    auto formulaChanged = [this, formula, i] {
        form_.MGRowFormulas[i].Text = formula->currentText().toStdString();
        ui_.run([this] { form_.ChangeEdit(); });
    };
    connect(formula->lineEdit(), &QLineEdit::textEdited, this, formulaChanged);
    connect(formula, &QComboBox::activated, this, formulaChanged);
    connect(from, &QLineEdit::textEdited, this, changed);
    connect(to, &QLineEdit::textEdited, this, changed);
    return panel;
}

std::unique_ptr<ProgramWindow> MoreGraphWindow::open(WindowContext& c) { return std::make_unique<MoreGraphWindow>(c); }

}  // namespace qv
