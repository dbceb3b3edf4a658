#include "MainWindow.h"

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

#include "LinuxSystemFacts.h"
#include "Pages.h"
#include "forms/GraphWindows.h"
#include "UnexpectedFailure.h"
#include "i18n/FailureText.h"

namespace qv {

namespace {
// Swallows the tool tips of one window while its hints are off.
class HintGate : public QObject {
public:
    HintGate(QWidget* window, std::function<bool()> on) : QObject(window), window_(window), on_(std::move(on)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || on_()) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        return w && w->window() == window_;
    }

private:
    QWidget* window_;
    std::function<bool()> on_;
};
}  // namespace

MainWindow::MainWindow(AppState& app, SettingsStore* store, ProcessPriority* priority, SplashWindow* splash)
    : QMainWindow(nullptr),
      host_([this] { return static_cast<QWidget*>(this); }),
      form_(host_, app),
      optionsForm_(form_, host_, app, priority),
      helpGraphForm_(app),
      graphOptionsForm_(form_, host_, app),
      waitForm_(form_, app),
      moreGraphForm_(form_, host_, app),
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
    // Hints follow the settings: with them off no tool tip of this window shows.
    qApp->installEventFilter(new HintGate(this, [this] { return form_.ShowHint; }));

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
        status_[i]->setFixedWidth(form_.StatusBar1.PanelWidths[static_cast<size_t>(i)]);
        statusBar()->addWidget(status_[i]);
    }
    statusBar()->setObjectName("StatusBar1");
    buildMenu();

    findChild<QTableView*>("GeneralStringGrid1")->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    }

    // The other windows follow in the program's order: the options dialog (it
    // applies the stored priority), the About window, the graph help, the graph
    // options, the wait window and the more-graphs dialog.
    optionsWindow_ = std::make_unique<OptionsWindow>(
        optionsForm_, [this](const std::function<void()>& f) { runHandler(f); }, this);
    runHandler([this] {
        optionsForm_.FormCreate();
        form_.OptionsForm = &optionsForm_;
    });

    // The About window gathers the system lines once, now, and hands the splash window its line.
    SystemFacts* facts = splash_ ? &splash_->facts() : nullptr;
    if (!facts) {
        ownFacts_ = std::make_unique<LinuxSystemFacts>();
        facts = ownFacts_.get();
    }
    aboutWindow_ = std::make_unique<AboutWindow>(app, *facts, splash_,
                                                 [this](const std::function<void()>& f) { runHandler(f); }, this);
    runHandler([this] {
        aboutWindow_->form().FormCreate();
        form_.AboutForm = &aboutWindow_->form();
    });
    auto runner = [this](const std::function<void()>& f) { runHandler(f); };
    helpGraphWindow_ = std::make_unique<HelpGraphWindow>(helpGraphForm_, runner, this);
    graphOptionsWindow_ = std::make_unique<GraphOptionsWindow>(graphOptionsForm_, runner, this);
    runHandler([this] { graphOptionsForm_.FormCreate(); });
    // The wait window is made after the main window, as the program's entry does.
    waitWindow_ = std::make_unique<WaitWindow>(waitForm_, [this](const std::function<void()>& f) { runHandler(f); });
    runHandler([this] {
        waitForm_.FormCreate();
        form_.WaitForm = &waitForm_;
    });
    // The dialog's creation places its rows; the window lays them out where they stand.
    runHandler([this] { moreGraphForm_.FormCreate(); });
    moreGraphWindow_ = std::make_unique<MoreGraphWindow>(moreGraphForm_, runner, this);
    connectGraphWindows(form_, &helpGraphForm_, &graphOptionsForm_, &moreGraphForm_, &optionsForm_);
    form_.Exporter = &exportServices_;
}

MainWindow::~MainWindow() {
    // The widgets outlive the core window they mirror (Qt deletes children after
    // the members are gone): nothing they signal while being torn down may reach it.
    for (QObject* o : findChildren<QObject*>()) o->blockSignals(true);
    if (splash_) {
        splash_->afterHandler = nullptr;
        splash_->form().MainForm = nullptr;
    }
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

void MainWindow::sync() {
    const std::string copy = form_.app().Lang.Text("Copy");
    setCopyText(copy == UnknownText ? QStringLiteral("Copy") : QString::fromStdString(copy));
    if (const std::string limit = form_.app().Lang.Text("CopyRowsLimit"); limit != UnknownText)
        setCopyLimitText(QString::fromStdString(limit));
    binder_.push();
    if (waitWindow_) waitWindow_->sync();
    if (aboutWindow_) aboutWindow_->sync();
    if (splash_) splash_->sync();
    if (optionsWindow_) optionsWindow_->sync();
    if (helpGraphWindow_) helpGraphWindow_->sync();
    if (graphOptionsWindow_) graphOptionsWindow_->sync();
    if (moreGraphWindow_) moreGraphWindow_->sync();
    setWindowTitle(QString::fromStdString(form_.Caption));
    setEnabled(form_.Enabled);
    for (int i = 0; i < TMainForm::PageCount; ++i) {
        QString caption = QString::fromStdString(form_.page(i).Caption);
        if (pages_->tabText(i) != caption) pages_->setTabText(i, caption);
    }
    if (pages_->currentIndex() != form_.MainPages.ActivePageIndex)
        pages_->setCurrentIndex(form_.MainPages.ActivePageIndex);
    for (int i = 0; i < 2; ++i) status_[i]->setText(QString::fromStdString(form_.StatusBar1.Panels[static_cast<size_t>(i)]));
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
    setGeometry(p.Left, p.Top, std::max(p.Width, minimumWidth()), std::max(p.Height, minimumHeight()));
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
