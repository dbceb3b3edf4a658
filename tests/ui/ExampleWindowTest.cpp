// The worked example of docs/ARCHITECTURE.md, compiled and run: a new dialog
// with a setting shown by its check box, registered with the main window as
// the program's own windows are. The part between the example marks is quoted
// by the document word for word (checked by the architecture_example test).

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "OpenWindow.h"

using namespace qv;

// [example]
// core/forms/NoteForm.h: the window's logic, its controls as named members.
class TNoteForm : public TModalForm {
public:
    explicit TNoteForm(AppState& app) : TModalForm("NoteForm"), app_(app) {}

    TCheckBox NoteCheckBox1{"Hints", false};
    TButton NoteBitBtn1{"OK"};
    TButton NoteBitBtn2{"Cancel"};

    // Each setting a control shows, declared once with its control.
    std::vector<ControlSetting> controlSettings() { return {{Setting::ShowHint, NoteCheckBox1}}; }

    void FormCreate() { readControls(controlSettings(), app_.Settings); }

protected:
    // What the modal protocol runs on showing, OK and Cancel.
    void onShow() override { shown_ = NoteCheckBox1.Checked; }
    void onOk() override { writeControls(controlSettings(), app_.Settings); }
    void onCancel() override { NoteCheckBox1.Checked = shown_; }
    bool hasCancel() const override { return true; }

private:
    AppState& app_;
    bool shown_ = false;
};

// ui/NoteWindow.h: the layout. The base binds the controls, follows Caption
// and Visible, and gives Esc and the close box to the form.
class NoteWindow : public FormWindow {
public:
    explicit NoteWindow(WindowContext& c)
        : FormWindow(form_, c.run, c.parent, Qt::Dialog, "NoteForm"), form_(c.app) {
        TNoteForm& f = form_;
        setModal(true);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(ui_.checkBox(QV_NAMED(f, NoteCheckBox1)));
        lay->addWidget(ui_.button(QV_NAMED(f, NoteBitBtn1), FormUi::on(f, &TNoteForm::OKButton)));
        lay->addWidget(ui_.button(QV_NAMED(f, NoteBitBtn2), FormUi::on(f, &TNoteForm::CancelButton)));
    }
    // Makes the window and runs its creation.
    static std::unique_ptr<ProgramWindow> open(WindowContext& c) {
        return makeWindow<NoteWindow>(c, [](TNoteForm& f) { f.FormCreate(); });
    }
    TNoteForm& form() { return form_; }

private:
    TNoteForm form_;
};

// The registration: one line in programWindows() (ui/ProgramWindows.cpp),
//     &NoteWindow::open,
// or, for a window made later, the main window's addWindow:
//     window.addWindow(&NoteWindow::open);
// [example end]

class ExampleWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    AppState app;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<test::ModalWatchdog> watchdog;
    NoteWindow* note = nullptr;

    template <class T> T* in(const char* name) {
        T* w = note->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("no widget %s", name);
        return w;
    }
    void open() {
        window->runHandler([this] { note->form().ShowModal(); });
        QVERIFY(note->isVisible());
    }

private slots:
    void initTestCase() {
        watchdog = std::make_unique<test::ModalWatchdog>();
        window = test::openMainWindow(home, app);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        note = &dynamic_cast<NoteWindow&>(window->addWindow(&NoteWindow::open));
        QCOMPARE(window->find<NoteWindow>(), note);
    }

    void theCreationReadsTheDeclaredSetting() {
        QVERIFY(app.Settings.boolean(Setting::ShowHint));
        QVERIFY(note->form().NoteCheckBox1.Checked);
        QVERIFY(in<QCheckBox>("NoteCheckBox1")->isChecked());
        QVERIFY(!note->isVisible());
        QCOMPARE(note->windowTitle(), QStringLiteral("NoteForm"));
    }

    void escPutsTheBoxBackAndStoresNothing() {
        open();
        QTest::mouseClick(in<QCheckBox>("NoteCheckBox1"), Qt::LeftButton);
        QVERIFY(!note->form().NoteCheckBox1.Checked);
        QTest::keyClick(note, Qt::Key_Escape);
        QVERIFY(!note->isVisible());
        QVERIFY(note->form().NoteCheckBox1.Checked);
        QVERIFY(in<QCheckBox>("NoteCheckBox1")->isChecked());
        QVERIFY(app.Settings.boolean(Setting::ShowHint));
    }

    void okWritesTheSameDeclarationBack() {
        open();
        QTest::mouseClick(in<QCheckBox>("NoteCheckBox1"), Qt::LeftButton);
        QTest::mouseClick(in<QPushButton>("NoteBitBtn1"), Qt::LeftButton);
        QVERIFY(!note->isVisible());
        QCOMPARE(note->form().ModalResult, TModalForm::Result::Ok);
        QVERIFY(!app.Settings.boolean(Setting::ShowHint));
        QVERIFY2(watchdog->unexpected.isEmpty(), qPrintable(watchdog->unexpected.join("; ")));
    }

    void cleanupTestCase() { window.reset(); }
};

QTEST_MAIN(ExampleWindowTest)
#include "ExampleWindowTest.moc"
