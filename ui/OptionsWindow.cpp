/*
 * Builds the options dialog around a core form that holds its state and handlers: the widgets are
 * made through ui_, which ties each to its control in form_, and the clicks go to the form's
 * methods. The constructor wires the spin controls, builds the four tab pages and adds the buttons
 * below them. The tabs start without captions; syncOwn copies these from the form and then fits
 * the minimum size to the texts. open() makes the window, runs the form's creation as a handler
 * and gives the main form a pointer to it.
 */
#include "OptionsWindow.h"

#include "Binder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qv {

namespace {
// Unlike the layout, which each page builder chooses for itself, the object name is common to all
// pages. The tab widget takes ownership when the page is added.
QWidget* newPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    return page;
}
}  // namespace

// Base classes are initialised before members, so FormWindow receives a reference to form_ before
// form_ is constructed. Its constructor may keep that reference but must not use the form through
// it.
OptionsWindow::OptionsWindow(WindowContext& c)
    : FormWindow(form_, c.run, c.parent, Qt::Dialog | Qt::WindowStaysOnTopHint, "OptionsForm"),
      form_(c.main, c.host, c.app, c.priority) {
    TOptionsForm& f = form_;
    setModal(true);
    // Both spin controls of the dialog report here and are told apart by address. Whatever is not
    // ThreadsUpDown goes to UpDown1Click, so another spin control would need a branch of its own.
    ui_.onSpin = [&f](TUpDown& u, TEdit&, bool up) {
        if (&u == &f.ThreadsUpDown)
            f.ThreadsUpDownClick(up);
        else
            f.UpDown1Click(up);
    };

    pages_ = new QTabWidget;
    pages_->setObjectName("OptionPages");
    // The order of these calls must match the sheets array in syncOwn, which sets the captions by
    // index.
    pages_->addTab(buildGeneralPage(), QString());
    pages_->addTab(buildAutosavePage(), QString());
    pages_->addTab(buildPriorityPage(), QString());
    pages_->addTab(buildLanguagesPage(), QString());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = ui_.button(QV_NAMED(f, OKBitBtn), FormUi::on(f, &TOptionsForm::OKButton));
    // Makes Enter press OK when no other button has the focus.
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(ui_.button(QV_NAMED(f, CancelBitBtn), FormUi::on(f, &TOptionsForm::CancelButton)));
    // Mind the names: the Apply button runs OKBitBtnClick, while the OK button runs OKButton.
    buttons->addWidget(ui_.button(QV_NAMED(f, ApplyBitBtn), FormUi::on(f, &TOptionsForm::OKBitBtnClick)));

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(4);
    lay->addWidget(pages_, 1);
    lay->addLayout(buttons);
    resize(TOptionsForm::ClientWidth, TOptionsForm::ClientHeight);
}

std::unique_ptr<ProgramWindow> OptionsWindow::open(WindowContext& c) {
    // Its creation applies the stored priority.
    return makeWindow<OptionsWindow>(c, [&c](TOptionsForm& f) {
        // The form is created before the main form learns of it, so the main form does not get a
        // pointer to a form that is not set up. The pointer leads into the window object and is
        // valid only as long as that window lives.
        f.FormCreate();
        c.main.OptionsForm = &f;
    });
}

QWidget* OptionsWindow::buildGeneralPage() {
    TOptionsForm& f = form_;
    QWidget* page = newPage("GeneralPage");
    auto* lay = new QVBoxLayout(page);
    lay->setSpacing(2);
    lay->addWidget(ui_.checkBox(QV_NAMED(f, GeneralCheckBox1)));
    lay->addWidget(ui_.checkBox(QV_NAMED(f, GraphShowOnBuild)));
    lay->addWidget(ui_.checkBox(QV_NAMED(f, GeneralCheckBox2), FormUi::on(f, &TOptionsForm::GeneralCheckBox2Click)));
    auto* row = new QHBoxLayout;
    // The indent shows that the number belongs to the check box above it.
    row->addSpacing(20);
    row->addWidget(ui_.label(QV_NAMED(f, GeneralOptLabel1)));
    QLineEdit* edit = ui_.edit(QV_NAMED(f, GeneralEdit1));
    // The number can't be typed, only changed with the spin control beside it, so no key handler
    // is needed.
    edit->setReadOnly(true);
    edit->setFixedWidth(36);
    edit->setAlignment(Qt::AlignRight);
    row->addWidget(edit);
    row->addWidget(ui_.upDown(QV_NAMED(f, UpDown1), f.GeneralEdit1));
    row->addStretch(1);
    lay->addLayout(row);
    lay->addStretch(1);
    return page;
}

QWidget* OptionsWindow::buildAutosavePage() {
    TOptionsForm& f = form_;
    QWidget* page = newPage("AutosavePage");
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    // The first and the last mode share one click handler; only the middle one, where the user
    // picks the flags, has its own.
    grid->addWidget(ui_.radio(QV_NAMED(f, SaveAllRadioButton), FormUi::on(f, &TOptionsForm::SaveAllRadioButtonClick)),
                    0, 0);
    grid->addWidget(
        ui_.radio(QV_NAMED(f, SaveByUserRadioButton), FormUi::on(f, &TOptionsForm::SaveByUserRadioButtonClick)), 1, 0);
    grid->addWidget(
        ui_.radio(QV_NAMED(f, SaveNothingRadioButton), FormUi::on(f, &TOptionsForm::SaveAllRadioButtonClick)), 2, 0);
    // The flags belong to "user": they stand beside it, indented from the modes.
    auto* flags = new QVBoxLayout;
    flags->setSpacing(2);
    flags->addWidget(ui_.checkBox(QV_NAMED(f, PositionCheckBox)));
    flags->addWidget(ui_.checkBox(QV_NAMED(f, ComponentsCheckBox)));
    flags->addWidget(ui_.checkBox(QV_NAMED(f, SizeCheckBox)));
    flags->addWidget(ui_.checkBox(QV_NAMED(f, NumbersCheckBox)));
    grid->addLayout(flags, 0, 1, 3, 1, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    // Row 3 is empty and takes the spare height, which keeps the three modes close together at the
    // top.
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* OptionsWindow::buildPriorityPage() {
    TOptionsForm& f = form_;
    QWidget* page = newPage("PriorityPage");
    auto* lay = new QHBoxLayout(page);
    lay->setContentsMargins(6, 2, 6, 2);
    QSlider* bar = ui_.trackBar(QV_NAMED(f, PriorityTrackBar), FormUi::on(f, &TOptionsForm::PriorityTrackBarChange));
    // One label per bar position, top to bottom: the bar is as tall as the six
    // labels, so that each stands beside its tick at any size of the dialog.
    auto* labels = new QVBoxLayout;
    labels->setSpacing(0);
    // The height follows the dialog's font. With a font 16 pixels high a row is 19, and the bar
    // below becomes 6 times 19, or 114 pixels.
    const int row = fontMetrics().height() + 3;
    for (QLabel* l : {ui_.label(QV_NAMED(f, Priority0Label)), ui_.label(QV_NAMED(f, Priority1Label)),
                      ui_.label(QV_NAMED(f, Priority2Label)), ui_.label(QV_NAMED(f, Priority3Label)),
                      ui_.label(QV_NAMED(f, Priority4Label)), ui_.label(QV_NAMED(f, Priority5Label))}) {
        l->setFixedHeight(row);
        labels->addWidget(l);
    }
    // The factor must equal the number of labels in the loop above, or the labels drift away from
    // the bar's positions.
    bar->setFixedHeight(6 * row);
    lay->addWidget(bar, 0, Qt::AlignTop);
    lay->addLayout(labels);
    lay->setAlignment(labels, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    QTextEdit* memo = ui_.memo(QV_NAMED(f, PriorityMemo));
    // Centres the text through the document's default option, so it also holds for text that is
    // set later.
    memo->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    right->addWidget(memo, 1);
    QLabel* refused = ui_.label(QV_NAMED(f, PriorityRefusedLabel));
    // The message may wrap, so a long one does not widen the dialog.
    refused->setWordWrap(true);
    refused->setStyleSheet(QStringLiteral("color: #b00000;"));
    right->addWidget(refused);
    auto* threads = new QHBoxLayout;
    threads->addWidget(ui_.label(QV_NAMED(f, ThreadsLabel)));
    QLineEdit* count = ui_.edit(QV_NAMED(f, ThreadsEdit));
    count->setReadOnly(true);
    // Room for four digits in the current font, plus 12 pixels for the frame and margins.
    count->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    count->setAlignment(Qt::AlignRight);
    threads->addWidget(count);
    threads->addWidget(ui_.upDown(QV_NAMED(f, ThreadsUpDown), f.ThreadsEdit));
    threads->addStretch(1);
    right->addLayout(threads);
    lay->addLayout(right, 1);
    return page;
}

QWidget* OptionsWindow::buildLanguagesPage() {
    TOptionsForm& f = form_;
    QWidget* page = newPage("LanguagesPage");
    auto* lay = new QHBoxLayout(page);
    // The list and the column beside it have equal stretch and share the width evenly.
    lay->addWidget(ui_.listBox(QV_NAMED(f, LanguageListBox)), 1);
    auto* side = new QVBoxLayout;
    side->addWidget(ui_.button(QV_NAMED(f, ActiveBitBtn), FormUi::on(f, &TOptionsForm::ActiveBitBtnClick)));
    QLabel* active = ui_.label(QV_NAMED(f, LanguageStaticText));
    active->setWordWrap(true);
    side->addWidget(active);
    side->addStretch(1);
    lay->addLayout(side, 1);
    return page;
}

// Carries over what the bound controls do not cover: the tab captions and the minimum size. Both
// are compared first, so a call that finds nothing new causes no new layout.
void OptionsWindow::syncOwn() {
    const TTabSheet* sheets[] = {&form_.GeneralPage, &form_.AutosavePage, &form_.PriorityPage, &form_.LanguagesPage};
    for (int i = 0; i < 4; ++i) {
        const QString caption = QString::fromStdString(sheets[i]->Caption);
        if (pages_->tabText(i) != caption) pages_->setTabText(i, caption);
    }
    // Never smaller than its design size, and as large as its texts need.
    const QSize need = minimumSizeHint().expandedTo(QSize(TOptionsForm::ClientWidth, TOptionsForm::ClientHeight));
    if (minimumSize() != need) setMinimumSize(need);
}

void OptionsWindow::showWindow() {
    // Each showing starts at the smallest allowed size, whatever size the user gave the dialog
    // before. This comes before the base call, so that the window does not change size in view.
    resize(minimumSize());
    FormWindow::showWindow();
}

}  // namespace qv
