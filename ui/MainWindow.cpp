#include "MainWindow.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <exception>

#include "HintSwitch.h"
#include "QtTranslation.h"
#include "LinuxSystemFacts.h"
#include "Pages.h"
#include "forms/GraphWindows.h"
#include "forms/LongTip.h"
#include "UnexpectedFailure.h"
#include "i18n/FailureText.h"

namespace qv {

MainWindow::MainWindow(AppState& app, SettingsStore* store, ProcessPriority* priority, SplashWindow* splash)
    : QMainWindow(nullptr),
      host_([this] { return static_cast<QWidget*>(this); }),
      form_(host_, app),
      splash_(splash),
      ui_(binder_, [this](const std::function<void()>& f) { runHandler(f); }) {
    setObjectName("MainForm");
    ui_.onPanelHover = [this](TPanel& p) { form_.SysPanel1MouseMove(p); };
    ui_.onSpin = [this](TUpDown& u, TEdit& e, bool up) { form_.SpinBase(u, e, up); };
    host_.afterEvents = [this] { sync(); };
    host_.onCloseMainWindow = [this] { close(); };
    host_.onPlacement = [this] { return placement(); };
    host_.onPlace = [this](const WindowPlacement& p) { place(p); };
    form_.RegIni = store;
    // Hints follow the settings: with them off no hint of any window shows.
    setHintsShown([this] { return form_.ShowHint; });
    setLongTipMaker([this](const QString& t) {
        return QString::fromStdString(shortenedTip(t.toStdString(), form_.app().Lang));
    });
    qApp->installEventFilter(new HintGate(this));

    pages_ = new QTabWidget;
    pages_->setObjectName("MainPages");
    pages_->setUsesScrollButtons(true);
    // Seven captions share 561 pixels: keep the tabs narrow so that they all show.
    pages_->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 7px; }"));
    QWidget* built[TMainForm::PageCount] = {buildGraphPage(ui_, form_),    buildGeneralPage(ui_, form_),
                                            buildSystemPage(ui_, form_),   buildDivizorsPage(ui_, form_),
                                            buildSimplePage(ui_, form_),   buildXPage(ui_, form_),
                                            buildMnPage(ui_, form_)};
    for (int i = 0; i < TMainForm::PageCount; ++i) pages_->addTab(built[i], QString());
    setCentralWidget(pages_);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == form_.MainPages.ActivePageIndex) return;
        runHandler([this, index] {
            form_.MainPages.ActivePageIndex = index;
            form_.MainPagesChange();
        });
        applyLayoutRules();
        if (index == 0) runHandler([this] { form_.GraphPageShow(); });
    });

    for (int i = 0; i < 2; ++i) {
        status_[i] = new QLabel;
        status_[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        status_[i]->setFixedWidth(form_.StatusBar1.PanelWidths[static_cast<size_t>(i)]);
        statusBar()->addWidget(status_[i]);
        status_[i]->installEventFilter(this);
    }
    statusBar()->setObjectName("StatusBar1");
    buildMenu();

    // The value column fills the grid unless a value needs more: only then does
    // the grid scroll sideways.
    auto* general = findChild<QTableView*>("GeneralStringGrid1");
    general->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    binder_.add([this, general] {
        const auto policy = form_.valuesWiderThanGrid() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        if (general->horizontalScrollBarPolicy() != policy) general->setHorizontalScrollBarPolicy(policy);
    });
    for (const char* name : {"GeneralStringGrid1", "DivStringGrid1", "SysGroupBox2", "SysButtonRow"})
        if (auto* w = findChild<QWidget*>(name)) w->installEventFilter(this);
    // The picture follows the visible part of its view.
    findChild<QScrollArea*>("GraphScrollBox2")->viewport()->installEventFilter(this);

    resize(TMainForm::DesignWidth, TMainForm::DesignHeight);
    setMinimumSize(TMainForm::MinWidth, TMainForm::MinHeight);
    // A box of the creation would stand behind the splash window: it steps aside.
    if (splash_) splash_->stepAsideForBoxes(true);
    runHandler([this] { form_.FormCreate(); });
    if (splash_) {
        splash_->stepAsideForBoxes(false);
        // From here on the splash window decides when this window is enabled.
        form_.PresentForm = &splash_->form();
        splash_->form().MainForm = &form_;
        splash_->afterHandler = [this] { sync(); };
        // It was made before the language was read.
        runHandler([this] { splash_->form().ApplyLanguage(form_.app().Lang); });
    }

    // The other windows follow in the program's order (programWindows()). The
    // About window takes the system facts of the splash window when there is one.
    priority_ = priority;
    facts_ = splash_ ? &splash_->facts() : nullptr;
    if (!facts_) {
        ownFacts_ = std::make_unique<LinuxSystemFacts>();
        facts_ = ownFacts_.get();
    }
    for (WindowMaker make : programWindows()) addWindow(make);
    connectGraphWindows(form_, &helpGraphForm(), &graphOptionsForm(), &moreGraphForm());
    form_.Exporter = &exportServices_;
}

ProgramWindow& MainWindow::addWindow(WindowMaker make) {
    WindowContext context{form_, host_, form_.app(), priority_, splash_, *facts_,
                          [this](const std::function<void()>& f) { runHandler(f); }, this};
    windows_.push_back(make(context));
    form_.Windows.push_back(&windows_.back()->languageTexts());
    // Its creation ran before it was kept: its widgets take the form's state now.
    windows_.back()->sync();
    return *windows_.back();
}

MainWindow::~MainWindow() {
    // The widgets outlive the core window they mirror (Qt deletes children after
    // the members are gone): nothing they signal while being torn down may reach it.
    for (QObject* o : findChildren<QObject*>()) o->blockSignals(true);
    setLongTipMaker({});
    if (splash_) {
        splash_->afterHandler = nullptr;
        splash_->form().MainForm = nullptr;
    }
    // The other windows close in the opposite order of their making.
    form_.Windows.clear();
    setHintsShown(nullptr);
    while (!windows_.empty()) windows_.pop_back();
}

QAction* MainWindow::menuAction(QMenu* menu, TMenuItem& item, const char* name, QStyle::StandardPixmap icon,
                                FormUi::Click click) {
    QAction* a = ui_.action(item, name, std::move(click), menu);
    a->setIcon(style()->standardIcon(icon));
    menu->addAction(a);
    return a;
}

void MainWindow::buildMenu() {
    TMainForm& f = form_;
    auto topMenu = [this](TMenuItem& item, const char* name) {
        QMenu* m = menuBar()->addMenu(QString());
        m->setObjectName(name);
        binder_.add([m, &item] {
            m->setTitle(QString::fromStdString(item.Caption));
            m->setEnabled(item.Enabled);
        });
        return m;
    };
    QMenu* file = topMenu(QV_NAMED(f, MFile));
    menuAction(file, QV_NAMED(f, MFile6), QStyle::SP_DialogSaveButton, FormUi::on(f, &TMainForm::MFile6Click));
    menuAction(file, QV_NAMED(f, MFile7), QStyle::SP_FileDialogListView, FormUi::on(f, &TMainForm::MFile7Click));
    file->addSeparator();
    QMenu* exportMenu = file->addMenu(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QString());
    exportMenu->setObjectName("MFile4");
    binder_.add([exportMenu, &f] {
        exportMenu->setTitle(QString::fromStdString(f.MFile4.Caption));
        exportMenu->setEnabled(f.MFile4.Enabled);
    });
    menuAction(exportMenu, QV_NAMED(f, Im1), QStyle::SP_FileIcon, FormUi::on(f, &TMainForm::Im1Click));
    menuAction(exportMenu, QV_NAMED(f, im2), QStyle::SP_FileIcon, FormUi::on(f, &TMainForm::im2Click));
    menuAction(exportMenu, QV_NAMED(f, im3), QStyle::SP_FileIcon, FormUi::on(f, &TMainForm::im3Click));
    file->addSeparator();
    menuAction(file, QV_NAMED(f, MFile3), QStyle::SP_DialogCloseButton, FormUi::on(f, &TMainForm::MFile3Click));

    QMenu* tools = topMenu(QV_NAMED(f, MTools));
    menuAction(tools, QV_NAMED(f, MTools1), QStyle::SP_ComputerIcon, FormUi::on(f, &TMainForm::MTools1Click));
    menuAction(tools, QV_NAMED(f, MTools2), QStyle::SP_DialogSaveButton, FormUi::on(f, &TMainForm::MTools2Click));

    QMenu* options = topMenu(QV_NAMED(f, MOptions));
    menuAction(options, QV_NAMED(f, MOptions2), QStyle::SP_DialogApplyButton, FormUi::on(f, &TMainForm::MOptions2Click));
    options->addSeparator();
    menuAction(options, QV_NAMED(f, MOptions3), QStyle::SP_FileDialogContentsView,
               FormUi::on(f, &TMainForm::MOptions3Click));

    QMenu* help = topMenu(QV_NAMED(f, MHelp));
    menuAction(help, QV_NAMED(f, MHelp1), QStyle::SP_DialogHelpButton, FormUi::on(f, &TMainForm::MHelp1Click));
    help->addSeparator();
    menuAction(help, QV_NAMED(f, MHelp2), QStyle::SP_MessageBoxInformation, FormUi::on(f, &TMainForm::MHelp2Click));
}

void MainWindow::runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        sync();
        reportUnexpectedFailure(this, QString::fromStdString(unexpectedFailureText(form_.app().Lang, e)));
    }
    sync();
}

void MainWindow::showStatusPanels() {
    // The panels keep their design widths, so at the design size the next one
    // lies over the end of the first. Its text moves right as far as its own
    // text still fits, so that the first one's whole text shows where it can.
    QLabel* first = status_[0];
    QLabel* next = status_[1];
    const int firstEnd = first->x() +
                         first->fontMetrics().horizontalAdvance(QString::fromStdString(form_.StatusBar1.Panels[0])) + 6;
    const int nextRoom = std::min(next->contentsRect().width(), statusBar()->width() - next->x() - 6);
    const int nextSpare =
        nextRoom - next->fontMetrics().horizontalAdvance(QString::fromStdString(form_.StatusBar1.Panels[1]));
    const int indent = next->x() > first->x() ? std::clamp(firstEnd - next->x(), 0, std::max(nextSpare, 0)) : 0;
    if (next->indent() != indent) next->setIndent(indent);
    for (int i = 0; i < 2; ++i) showStatusPanel(i);
}

void MainWindow::showStatusPanel(int i) {
    const auto n = static_cast<size_t>(i);
    const QString text = QString::fromStdString(form_.StatusBar1.Panels[n]);
    QLabel* label = status_[i];
    // What does not fit even so ends where the next panel's text begins.
    const int indent = std::max(label->indent(), 0);
    const int left = label->x() + indent;
    int room = label->contentsRect().width() - indent;
    const int end = i + 1 < 2 ? status_[i + 1]->x() + std::max(status_[i + 1]->indent(), 0) : statusBar()->width();
    if (end > left) room = std::min(room, end - left - 6);
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideMiddle, std::max(room, 0));
    if (label->text() != shown) label->setText(shown);
    QString tip = QString::fromStdString(form_.StatusBar1.hint(n));
    if (tip.isEmpty() && shown != text) tip = text;
    if (label->toolTip() != tip) label->setToolTip(tip);
    markWholeTextTip(label, shown != text && tip == text);
}

void MainWindow::sync() {
    followQtTranslation(form_.app().Lang);
    const std::string copy = form_.app().Lang.Text("Copy");
    setCopyText(copy == UnknownText ? QStringLiteral("Copy") : QString::fromStdString(copy));
    if (const std::string limit = form_.app().Lang.Text("CopyRowsLimit"); limit != UnknownText)
        setCopyLimitText(QString::fromStdString(limit));
    binder_.push();
    if (splash_) splash_->sync();
    for (const auto& w : windows_) w->sync();
    setWindowTitle(QString::fromStdString(form_.Caption));
    setEnabled(form_.Enabled);
    for (int i = 0; i < TMainForm::PageCount; ++i) {
        QString caption = QString::fromStdString(form_.page(i).Caption);
        if (pages_->tabText(i) != caption) pages_->setTabText(i, caption);
    }
    if (pages_->currentIndex() != form_.MainPages.ActivePageIndex)
        pages_->setCurrentIndex(form_.MainPages.ActivePageIndex);
    showStatusPanels();
    if (!form_.ActiveControl.empty()) {
        if (auto* w = findChild<QWidget*>(QString::fromStdString(form_.ActiveControl))) w->setFocus();
        form_.ActiveControl.clear();
    }
}

void MainWindow::applyLayoutRules() {
    if (inRules_) return;
    inRules_ = true;
    auto* g1 = findChild<QTableView*>("GeneralStringGrid1");
    auto* d1 = findChild<QWidget*>("DivStringGrid1");
    auto* box = findChild<QWidget*>("SysGroupBox2");
    auto* row = findChild<QWidget*>("SysButtonRow");
    auto* p2 = findChild<QWidget*>("SysPanel2");
    auto* u5 = findChild<QWidget*>("SysUpDown5");
    auto* view = findChild<QScrollArea*>("GraphScrollBox2")->viewport();
    auto* img = findChild<QWidget*>("GraphImage1");

    form_.GeneralStringGrid1.Width = g1->width();
    form_.DivStringGrid1.Width = d1->width();
    form_.SysPanel2.Left = p2->mapTo(box, QPoint(0, 0)).x();
    form_.SysUpDown5.Left = u5->mapTo(box, QPoint(0, 0)).x();
    form_.SysUpDown5.Width = u5->width();
    // The panel as the layout rule counts it: the design's panel is 8 pixels
    // wider and 73 higher than the picture that fills it; here the part that
    // holds the picture is the view, so the rule gives the picture its size.
    form_.GraphPanel1.Width = view->width() + 8;
    form_.GraphPanel1.Height = view->height() + 73;
    form_.GraphScrollBox2.Width = view->width();
    form_.GraphScrollBox2.Height = view->height();
    form_.PixelRatio = img->devicePixelRatioF();
    form_.FormResize();

    const int rowLeft = row->mapTo(box, QPoint(0, 0)).x();
    for (auto [c, name] : {std::pair{&form_.SysBitBtn1, "SysBitBtn1"}, std::pair{&form_.SysBitBtn2, "SysBitBtn2"},
                           std::pair{&form_.SysBitBtn3, "SysBitBtn3"}})
        if (auto* b = row->findChild<QPushButton*>(name)) b->setGeometry(c->Left - rowLeft, 0, c->Width, row->height());
    binder_.push();
    inRules_ = false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == status_[0] || watched == status_[1]) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) showStatusPanels();
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize) applyLayoutRules();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!shownOnce_) {
        shownOnce_ = true;
        // Without stored settings the window opens centred.
        if (QScreen* s = screen(); s && !placed_) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
        runHandler([this] { form_.FormShow(); });
        applyLayoutRules();
        if (form_.MainPages.ActivePageIndex == 0) runHandler([this] { form_.GraphPageShow(); });
    }
}

WindowPlacement MainWindow::placement() const {
    WindowPlacement p;
    p.Show = isMinimized() ? WindowShow::Minimized : isMaximized() ? WindowShow::Maximized : WindowShow::Normal;
    QRect r = normalGeometry();
    if (!r.isValid()) r = geometry();
    p.Left = r.x();
    p.Top = r.y();
    p.Width = r.width();
    p.Height = r.height();
    return p;
}

void MainWindow::place(const WindowPlacement& p) {
    placed_ = true;
    // The settings keep the size to the screens they were told of; this keeps
    // it to the screen it lands on all the same, as a huge window cannot be made.
    int width = p.Width, height = p.Height;
    const QScreen* s = QGuiApplication::screenAt(QPoint(p.Left, p.Top));
    if (!s) s = QGuiApplication::primaryScreen();
    if (s) {
        width = std::min(width, s->availableGeometry().width());
        height = std::min(height, s->availableGeometry().height());
    }
    setGeometry(p.Left, p.Top, std::max(width, minimumWidth()), std::max(height, minimumHeight()));
    if (p.Show == WindowShow::Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    runHandler([this] { form_.FormClose(); });
    e->accept();
    // A computation that is still pumping events ends at its next check; the
    // event loop ends once it has returned.
    QCoreApplication::quit();
}

}  // namespace qv
