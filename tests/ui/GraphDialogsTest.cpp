// The graph page's three windows on the desktop (offscreen): each opens from
// its button at its design size with a widget for every control, and OK and
// Cancel do what the core dialog says.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "AtomicFiles.h"
#include "OpenWindow.h"
#include "base/TextFile.h"
#include "graph/EquationSetFile.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

using namespace qv;

// Drives the main window's three graph dialogs with real mouse and key events, then checks both
// the widgets and the core forms and settings behind them. Qt Test runs the slots in the order
// declared, on one shared window and one AppState, so state carries over: a background index
// stored by one test is still there in the next. The dialogs are kept between openings, so their
// controls also start as the previous test left them. Modal boxes are answered by handlers set up
// before the click or key that raises them.
class GraphDialogsTest : public test::WindowTest {
    Q_OBJECT

    void click(const char* button) {
        // The button is looked up by name below the main window. Buttons inside a dialog are found
        // from that dialog instead, since two of the dialogs each have a BitBtn1.
        QTest::mouseClick(child<QPushButton>(window.get(), QString::fromLatin1(button)), Qt::LeftButton);
    }

    // A failed QVERIFY2 returns from this helper only: the first missing name is reported and the
    // loop ends, but the calling test goes on. The search covers nested children, so a control
    // inside a group box or scroll box counts as bound.
    static void expectChildren(QWidget* w, const QStringList& names) {
        for (const QString& name : names) QVERIFY2(w->findChild<QWidget*>(name), qPrintable(name + " is not bound"));
    }

private slots:
    void initTestCase() {
        app.Writer = &systemAtomicWriter();  // as the program's entry sets it
        QVERIFY(open(true));
        // The first visit of the graph page shows the help, not modally.
        child<QTabWidget>(window.get(), "MainPages")->setCurrentIndex(0);
        // QTRY_VERIFY keeps processing events until the window shows. This help window is closed
        // again below, so that the help test can open the same one modally.
        QTRY_VERIFY(window->helpGraphWindow().isVisible());
        QVERIFY(!window->helpGraphWindow().isModal());
        QTest::mouseClick(child<QPushButton>(&window->helpGraphWindow(), "BitBtn1"), Qt::LeftButton);
        QVERIFY(!window->helpGraphWindow().isVisible());
    }

    void cleanupTestCase() {
        // Checked once for the whole run, so a failure here may come from any test above, not just
        // the last.
        QVERIFY2(watchdog->unexpected.isEmpty(), qPrintable(watchdog->unexpected.join("; ")));
        window.reset();
    }

    void graphOptionsOpenBoundAndFollowOkAndCancel() {
        click("GraphBitBtn3");
        GraphOptionsWindow& d = window->graphOptionsWindow();
        QTRY_VERIFY(d.isVisible());
        QVERIFY(d.isModal());
        QCOMPARE(d.size(), QSize(TGraphOptionsForm::ClientWidth, TGraphOptionsForm::ClientHeight));
        QCOMPARE(d.windowTitle(), QStringLiteral("Graph options"));
        expectChildren(&d, {"OptGroupBox1", "OptCheckBox1", "OptRadioGroup1", "GroupBox1", "OptCheckBox2",
                            "OptGroupBox2", "OptLabel1", "OptEdit1", "OptLabel2", "OptEdit2", "OptCheckBox3",
                            "OptCheckBox4", "GraphColorGrid", "OptBitBtn1", "OptBitBtn2"});
        // isHidden asks about the control's own hidden state, so this holds only if the check box
        // itself is hidden while its dialog is open.
        QVERIFY(child<QCheckBox>(&d, "OptCheckBox3")->isHidden());
        QVERIFY(!child<QLineEdit>(&d, "OptEdit1")->isEnabled());
        QCOMPARE(child<QLineEdit>(&d, "OptEdit1")->text(), QString::number(form().GraphImage1.Width));
        auto radios = child<QGroupBox>(&d, "OptRadioGroup1")->findChildren<QRadioButton*>();
        QCOMPARE(radios.size(), 2);
        QVERIFY(radios[1]->isChecked());
        QCOMPARE(radios[1]->text(), QStringLiteral("next to the axes"));

        // A right click on the last cell picks white for the background; Cancel keeps it.
        QWidget* grid = child(&d, "GraphColorGrid");
        // Five pixels in from the bottom right corner lies in the last of four columns and four
        // rows: 3 * 4 + 3 = 15.
        QTest::mouseClick(grid, Qt::RightButton, {}, QPoint(grid->width() - 5, grid->height() - 5));
        QCOMPARE(window->graphOptionsForm().GraphColorGrid.BackgroundIndex, 15);
        QTest::mouseClick(child<QCheckBox>(&d, "OptCheckBox1"), Qt::LeftButton);
        QVERIFY(!child<QGroupBox>(&d, "OptRadioGroup1")->isEnabled());
        QTest::mouseClick(child<QPushButton>(&d, "OptBitBtn2"), Qt::LeftButton);
        QTRY_VERIFY(!d.isVisible());
        QVERIFY(window->graphOptionsForm().OptCheckBox1.Checked);
        QCOMPARE(window->graphOptionsForm().GraphColorGrid.BackgroundIndex, 15);
        // The setting is still 7 although the grid holds 15: Cancel restores the check box but
        // leaves the picked colour in the dialog, unstored.
        QCOMPARE(app.Settings.integer(Setting::BGIndex), 7);

        // OK applies: the jump switch and the colour reach the settings.
        click("GraphBitBtn3");
        QTRY_VERIFY(d.isVisible());
        QTest::mouseClick(child<QCheckBox>(&d, "OptCheckBox4"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&d, "OptBitBtn1"), Qt::LeftButton);
        QTRY_VERIFY(!d.isVisible());
        QVERIFY(app.Settings.boolean(Setting::BreakAtJumps));
        // No cell was clicked in this second opening. The 15 is the pick that survived Cancel, and
        // OK is what stores it.
        QCOMPARE(app.Settings.integer(Setting::BGIndex), 15);
    }

    void helpOpensModallyWithItsFile() {
        click("GraphBitBtn2");
        HelpGraphWindow& h = window->helpGraphWindow();
        QTRY_VERIFY(h.isVisible());
        QVERIFY(h.isModal());
        QCOMPARE(h.size(), QSize(THelpGraphForm::ClientWidth, THelpGraphForm::ClientHeight));
        QCOMPARE(h.windowTitle(), QStringLiteral("How to write formulas"));
        expectChildren(&h, {"HelpGraphMemo1", "BitBtn1"});
        auto* memo = child<QTextEdit>(&h, "HelpGraphMemo1");
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        const auto lines = readTextLines(std::filesystem::path(home.path().toStdString()) / "Data" / "graphhelp_en.txt");
        // Also guards the front() below, because a failed QVERIFY leaves the test.
        QVERIFY(lines && !lines->empty());
        QVERIFY(memo->toPlainText().startsWith(QString::fromStdString(lines->front())));
        QTest::mouseClick(child<QPushButton>(&h, "BitBtn1"), Qt::LeftButton);
        QTRY_VERIFY(!h.isVisible());
    }

    void moreGraphsOpenBoundSaveAndAskAtOk() {
        click("GraphBitBtn4");
        MoreGraphWindow& m = window->moreGraphWindow();
        TMoreGraphForm& f = window->moreGraphForm();
        QTRY_VERIFY(m.isVisible());
        QVERIFY(m.isModal());
        QCOMPARE(m.size(), QSize(TMoreGraphForm::ClientWidth, TMoreGraphForm::ClientHeight));
        QCOMPARE(m.windowTitle(), QStringLiteral("More graphs"));
        QStringList names{"MGLabel1", "MGComboBox2", "MGStaticText1", "MGStaticText2", "Panel3", "MGLabel2",
                          "MGUpDown1", "MGScrollBox1", "MGMemo1", "BitBtn1"};
        // Every row has its widgets from the start, up to RowCount; the count only decides which
        // are visible. That is why rows 2 and 3 are told apart below by visibility and not by
        // existence.
        for (int n = 1; n <= TMoreGraphForm::RowCount; ++n)
            for (const char* row : {"MGRowPanel", "MGRowLabel", "MGRowFormula", "MGRowPlus", "MGRowMinus",
                                    "MGRowFromLabel", "MGRowFromEdit", "MGRowToLabel", "MGRowToEdit"})
                names << QString::fromLatin1(row) + QString::number(n);
        expectChildren(&m, names);
        QVERIFY(child(&m, "MGRowPanel2")->isVisibleTo(&m));
        QVERIFY(!child(&m, "MGRowPanel3")->isVisibleTo(&m));

        // A typed name starts a new set; "/" cannot be typed into it.
        auto* name = child<QComboBox>(&m, "MGComboBox2");
        name->lineEdit()->setFocus();
        QTest::keyClicks(name->lineEdit(), "Wa/");
        auto* rule = child<QLabel>(&m, "MGRuleLabel");
        QTRY_VERIFY(rule->isVisible());  // the refused key's rule, in a line of the dialog
        QVERIFY2(rule->text().contains(QLatin1Char('/')), qPrintable(rule->text()));
        // The slash was refused, so "Wa" and "ves" join to "Waves", and the next accepted key
        // takes the rule away.
        QTest::keyClicks(name->lineEdit(), "ves");
        QTRY_VERIFY(!rule->isVisible());
        QCOMPARE(f.MGComboBox2.Text, std::string("Waves"));
        QVERIFY(!f.GraphsSaved);
        // One more row from the arrows.
        auto* count = child<QSpinBox>(&m, "MGUpDown1");
        count->stepUp();
        QCOMPARE(f.count(), 3);
        QTRY_VERIFY(child(&m, "MGRowPanel3")->isVisibleTo(&m));
        QTest::mouseClick(child<QPushButton>(&m, "MGStaticText1"), Qt::LeftButton);
        QVERIFY(f.GraphsSaved);
        const auto saved = readTextLines(equationSetPath(app.HomeFolder, "Waves"));
        // Three rows make 2 + 3 * 3 = 11 lines, so the row just added is stored although nothing
        // was typed into it.
        QVERIFY(saved && saved->size() == 2 + 3 * 3);

        // Digits typed into the count set it, letters do not; Enter there keeps the dialog open.
        auto* number = count->findChild<QLineEdit*>();
        QVERIFY(number);
        number->setFocus();
        // With the old 3 selected, the first digit replaces it; the x is dropped, which leaves 12
        // and not 312.
        number->selectAll();
        QTest::keyClicks(number, "1x2");
        QCOMPARE(f.count(), 12);
        QTRY_VERIFY(child(&m, "MGRowPanel12")->isVisibleTo(&m));
        QTest::keyClick(number, Qt::Key_Return);
        QVERIFY(m.isVisible());
        // Typing over the name keeps the rows; Enter with the saved name loads it back.
        f.MGRowFormulas[0].Text = "x";
        name->lineEdit()->setFocus();
        name->lineEdit()->selectAll();
        QTest::keyClicks(name->lineEdit(), "Waves");
        // Typing the name of a saved set does not load it; the 12 rows stay until Enter.
        QCOMPARE(f.count(), 12);
        // Must be set up before the key press, which does not return until the box has been
        // answered.
        whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        QTest::keyClick(name->lineEdit(), Qt::Key_Return);
        // Back from 12 rows to the 3 in the file: Yes loads the saved set and gives up the unsaved
        // rows, the "x" formula among them.
        QCOMPARE(f.count(), 3);
        QVERIFY(f.GraphsSaved);
        QVERIFY(m.isVisible());

        // A changed bound makes OK ask; Cancel keeps the dialog, No closes it.
        auto* to = child<QLineEdit>(&m, "MGRowToEdit1");
        to->setFocus();
        QTest::keyClicks(to, "5");
        QVERIFY(!f.GraphsSaved);
        QString asked;
        // The handler runs during the click below, so the text is already in asked when the click
        // returns.
        whenModal<QMessageBox>([&asked](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        QTest::mouseClick(child<QPushButton>(&m, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(asked, QStringLiteral("Save the set of graphs Waves?"));
        QVERIFY(m.isVisible());
        whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
        QTest::mouseClick(child<QPushButton>(&m, "BitBtn1"), Qt::LeftButton);
        QTRY_VERIFY(!m.isVisible());
        QVERIFY(!f.Visible);
        // The page offers the saved set.
        QVERIFY(child<QComboBox>(window.get(), "GraphEdit1")->findText("<Waves>") >= 0);
    }

    // Edits left in the graph options by the close box give way to the stored
    // options when the language is switched in the options dialog, and the
    // next drawing uses the stored ones.
    void aLanguageSwitchDropsTheGraphOptionsUnappliedEdits() {
        click("GraphBitBtn3");
        GraphOptionsWindow& d = window->graphOptionsWindow();
        QTRY_VERIFY(d.isVisible());
        auto* numbers = child<QCheckBox>(&d, "OptCheckBox1");
        // The edit below is a toggle, so it means "unchecked" only if the box starts checked, as
        // the earlier OK left it.
        QVERIFY(numbers->isChecked());
        QTest::mouseClick(numbers, Qt::LeftButton);
        QWidget* grid = child(&d, "GraphColorGrid");
        // An eighth of the width is the middle of the first of four columns, three eighths of the
        // height the middle of the second row: index 1 * 4 + 0 = 4.
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(grid->width() / 8, grid->height() * 3 / 8));  // navy
        QCOMPARE(window->graphOptionsForm().GraphColorGrid.ForegroundIndex, 4);
        d.close();
        QTRY_VERIFY(!d.isVisible());
        // Closing this way keeps the edit, unlike the Cancel button, which checked the box again
        // in the first test.
        QVERIFY(!numbers->isChecked());

        child<QAction>(window.get(), "MOptions3")->trigger();
        OptionsWindow& o = window->optionsWindow();
        QTRY_VERIFY(o.isVisible());
        auto* list = child<QListWidget>(&o, "LanguageListBox");
        const auto russian = list->findItems(QStringLiteral("Русский"), Qt::MatchExactly);
        // Exactly one match is needed before front() is used.
        QCOMPARE(russian.size(), 1);
        list->setCurrentItem(russian.front());
        QTest::mouseClick(child<QPushButton>(&o, "ActiveBitBtn"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&o, "OKBitBtn"), Qt::LeftButton);
        QTRY_VERIFY(!o.isVisible());

        // The graph options are hidden at this point, so the switch must reach windows that are
        // not on screen.
        QCOMPARE(d.windowTitle(), QStringLiteral("Параметры графика"));
        QVERIFY(numbers->isChecked());
        QCOMPARE(window->graphOptionsForm().GraphColorGrid.ForegroundIndex, 0);
        click("GraphBitBtn1");
        // A 4 here would mean that the abandoned colour had reached the drawing.
        QCOMPARE(form().GraphOptions.FGIndex, 0);
        QVERIFY(form().GraphOptions.IsVisOpt);
        QCOMPARE(app.Settings.integer(Setting::FGIndex), 0);
    }
};

// The class has Q_OBJECT in a .cpp file, so its moc output has to be included below it for the
// test to link.
QTEST_MAIN(GraphDialogsTest)
#include "GraphDialogsTest.moc"
