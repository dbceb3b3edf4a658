// The start-up windows on the desktop: the splash window comes first and keeps
// the main window disabled until it goes, a box during the main window's
// creation sends it aside, and Help > about shows the About window with every
// control of its core window and the lines of the system facts.

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <stdexcept>
#include <QtTest>

#include "AboutWindow.h"
#include "OpenWindow.h"
#include "SplashWindow.h"

using namespace qv;

namespace {

class FakeFacts : public SystemFacts {
public:
    std::string name = "Microsoft Windows XP";
    bool memoryFails = false;
    std::string productName() override { return name; }
    std::string buildNumber() override { return "2600"; }
    std::uint64_t totalMemoryKB() override {
        if (memoryFails) throw std::runtime_error("no memory status");
        return 16'318'464;
    }
};

const QString kSystemLine = QStringLiteral("  Microsoft Windows XP (Build 2600)");
const QString kMemoryLine = QStringLiteral("  Memory available to the system:  16,318,464 KB");

// Every label and button of a window shows its whole text in its design size.
void verifyTextsFit(QWidget* window) {
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (l->text().isEmpty()) continue;
        const QSize need = l->sizeHint();
        QVERIFY2(need.width() <= l->width() && need.height() <= l->height(),
                 qPrintable(QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                                .arg(l->objectName())
                                .arg(need.width())
                                .arg(need.height())
                                .arg(l->width())
                                .arg(l->height())));
    }
    for (QPushButton* b : window->findChildren<QPushButton*>())
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(), qPrintable(b->objectName()));
}

// Each control of a core window has a widget of its name at its design place.
void verifyBound(QWidget* window, const std::vector<std::pair<const char*, const TControl*>>& controls) {
    for (auto [name, c] : controls) {
        auto* w = window->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(w, name);
        QCOMPARE(w->geometry(), QRect(c->Left, c->Top, c->Width, c->Height));
    }
}

QString labelText(QWidget* window, const char* name) {
    auto* l = window->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

}  // namespace

// Takes the mail link as the desktop would.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

class StartupWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    FakeFacts facts;

    std::unique_ptr<MainWindow> makeMain(AppState& app, SplashWindow& splash,
                                         const char* language = "Data\\english.lng") {
        fillHomeFolder(home.path().toStdString(), QUORVANTA_SOURCE_DATA, systemAtomicWriter());
        app.HomeFolder = home.path().toStdString();
        app.Lang.LanguagePath = language;
        return std::make_unique<MainWindow>(app, nullptr, nullptr, &splash);
    }

private slots:
    void splashComesFirstAndHoldsTheMainWindow() {
        QElapsedTimer clock;
        clock.start();
        SplashWindow splash(facts);
        QVERIFY(splash.isVisible());  // shown from its creation, before any other window exists
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QCOMPARE(splash.size(), QSize(TPresentForm::ClientWidth, TPresentForm::ClientHeight));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);

        AppState app;
        auto main = makeMain(app, splash);
        QVERIFY(!main->isEnabled());
        // The About window, made with the main window, wrote the splash window's system line.
        QCOMPARE(labelText(&splash, "Label2"), kSystemLine);
        QCOMPARE(labelText(&splash, "Label1"), kMemoryLine);
        QCOMPARE(labelText(&splash, "Label3"), QStringLiteral("version 2.1"));

        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        while (splash.isVisible() && clock.elapsed() < 10'000) {
            QVERIFY2(!main->isEnabled(), "the main window is usable while the splash window is up");
            QTest::qWait(5);
        }
        QVERIFY(splash.isHidden());
        QVERIFY2(clock.elapsed() >= TPresentForm::TimerInterval, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(main->isVisible());
        QVERIFY(main->isEnabled());  // the moment it hides
        // Hidden, it keeps its texts.
        QCOMPARE(labelText(&splash, "Label2"), kSystemLine);
    }

    void mainWindowShownLateHidesTheSplashAtOnce() {
        SplashWindow splash(facts);
        QTest::qWait(TPresentForm::TimerInterval + 200);
        QVERIFY(!splash.form().Timer1.Enabled);  // fired once, and nothing to hide it for
        QVERIFY(splash.isVisible());
        AppState app;
        auto main = makeMain(app, splash);
        QTest::qWait(50);
        QVERIFY(splash.isVisible());
        QVERIFY(!main->isEnabled());
        main->show();
        QVERIFY(splash.isHidden());
        QVERIFY(main->isEnabled());
    }

    void boxDuringCreationSendsTheSplashAside() {
        SplashWindow splash(facts);
        QStringList boxes;
        bool splashHiddenUnderBoxes = true;
        QElapsedTimer clock;
        qint64 lastBoxClosed = -1;
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxes << box->text();
            splashHiddenUnderBoxes = splashHiddenUnderBoxes && splash.isHidden();
            QTest::qWait(300);  // the splash window's time starts when the box is gone
            box->accept();
            lastBoxClosed = clock.elapsed();
        });
        closer.start();
        AppState app;
        clock.start();
        auto main = makeMain(app, splash, "Data\\missing.lng");
        closer.stop();
        QVERIFY(!boxes.isEmpty());
        QVERIFY2(boxes.front().contains("missing.lng"), qPrintable(boxes.join(" | ")));
        QVERIFY(splashHiddenUnderBoxes);
        QVERIFY(splash.isVisible());  // back after the box
        QVERIFY(!main->isEnabled());
        main->show();
        while (splash.isVisible() && clock.elapsed() < 10'000) QTest::qWait(5);
        QVERIFY(splash.isHidden());
        QVERIFY2(clock.elapsed() >= lastBoxClosed + TPresentForm::TimerInterval,
                 qPrintable(QStringLiteral("box closed at %1, splash gone at %2").arg(lastBoxClosed).arg(clock.elapsed())));
        QVERIFY(main->isEnabled());
    }

    // The About window's failure box comes while the splash window is up, which
    // stays; the box stands over it rather than behind it.
    void aboutFailureBoxStandsOverTheSplash() {
        FakeFacts failing;
        failing.memoryFails = true;
        SplashWindow splash(failing);
        QStringList boxes;
        bool overSplash = true, splashUp = true;
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxes << box->text();
            overSplash = overSplash && box->parentWidget() == &splash;
            splashUp = splashUp && splash.isVisible();
            box->accept();
        });
        closer.start();
        AppState app;
        auto main = makeMain(app, splash);
        closer.stop();
        // The message table's text, from the language file by now.
        QCOMPARE(boxes, QStringList{QString::fromStdString(app.Errors.text(ErrorKey::ErrorAbout))});
        QVERIFY(boxes.front() != QStringLiteral("Unknown"));
        QVERIFY(overSplash);
        QVERIFY(splashUp);
        // The lines before the failure stand; the memory line keeps its design text.
        QCOMPARE(labelText(&main->aboutWindow(), "AboutLabel8"), kSystemLine);
        QCOMPARE(labelText(&splash, "Label2"), kSystemLine);
        QCOMPARE(labelText(&main->aboutWindow(), "AboutLabel9"), QStringLiteral("  Memory available to the system:  "));
    }

    void helpAboutShowsTheAboutWindow() {
        SplashWindow splash(facts);
        AppState app;
        auto main = makeMain(app, splash);
        main->show();
        QTRY_VERIFY_WITH_TIMEOUT(main->isEnabled(), 5000);

        AboutWindow& about = main->aboutWindow();
        TAboutForm& f = about.form();
        QVERIFY(about.isHidden());
        auto* item = main->findChild<QAction*>("MHelp2");
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        QCOMPARE(item->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
        item->trigger();
        QVERIFY(about.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(QApplication::activeModalWidget(), &about);
        QCOMPARE(about.size(), QSize(TAboutForm::ClientWidth, TAboutForm::ClientHeight));
        QCOMPARE(about.windowTitle(), QStringLiteral("About Quorvanta"));

        verifyBound(&about, {{"AboutImage1", &f.AboutImage1},
                             {"AboutLabel1", &f.AboutLabel1},
                             {"AboutLabel2", &f.AboutLabel2},
                             {"AboutLabel3", &f.AboutLabel3},
                             {"AboutLabel7", &f.AboutLabel7},
                             {"AboutLabel8", &f.AboutLabel8},
                             {"AboutLabel9", &f.AboutLabel9},
                             {"Memo1", &f.Memo1},
                             {"AboutBitBtn1", &f.AboutBitBtn1},
                             {"Label1", &f.Label1},
                             {"Bevel1", &f.Bevel1},
                             {"Bevel2", &f.Bevel2},
                             {"Bevel3", &f.Bevel3}});
        QCOMPARE(labelText(&about, "AboutLabel1"), QStringLiteral("Halvetto"));
        QCOMPARE(labelText(&about, "AboutLabel2"), QStringLiteral("Quorvanta"));
        QCOMPARE(labelText(&about, "AboutLabel3"), QStringLiteral("version 2.1 (Open Source)"));
        QCOMPARE(labelText(&about, "AboutLabel7"), QStringLiteral(" mailto:quorvanta@example.org"));
        QCOMPARE(labelText(&about, "AboutLabel8"), kSystemLine);
        QCOMPARE(labelText(&about, "AboutLabel9"), kMemoryLine);
        QVERIFY(!about.findChild<QLabel*>("AboutImage1")->pixmap().isNull());
        auto* memo = about.findChild<QPlainTextEdit*>("Memo1");
        QVERIFY(memo->isReadOnly());
        QVERIFY(memo->toPlainText().startsWith(QString::fromStdString(f.Memo1.Lines.front())));
        verifyTextsFit(&about);
        // Each line of the notes fits the box beside its scroll bar.
        for (const std::string& line : f.Memo1.Lines)
            QVERIFY2(memo->fontMetrics().horizontalAdvance(QString::fromStdString(line)) +
                             2 * memo->document()->documentMargin() <= memo->viewport()->width(),
                     line.c_str());

        // The link goes to the desktop's mail handler and says nothing.
        MailCatcher mail;
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &mail, "open");
        QTest::mouseClick(about.findChild<QLabel*>("AboutLabel7"), Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(mail.urls, QList<QUrl>{QUrl(QStringLiteral("mailto:quorvanta@example.org"))});
        QCOMPARE(QApplication::activeModalWidget(), &about);  // no box

        QTest::mouseClick(about.findChild<QPushButton*>("AboutBitBtn1"), Qt::LeftButton);
        QVERIFY(about.isHidden());
        QVERIFY(!f.Visible);

        // Esc closes it as OK does, and it opens again.
        item->trigger();
        QVERIFY(about.isVisible());
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(about.isHidden());
        QVERIFY(!f.Visible);
        item->trigger();
        QVERIFY(about.isVisible());
        about.close();
        QVERIFY(!f.Visible);
    }

    void splashIsBoundAndItsTextsFit() {
        SplashWindow splash(facts);
        TPresentForm& f = splash.form();
        verifyBound(&splash,
                    {{"PresentImage", &f.PresentImage}, {"Label1", &f.Label1}, {"Label2", &f.Label2}, {"Label3", &f.Label3}});
        QCOMPARE(splash.findChild<QLabel*>("PresentImage")->cursor().shape(), Qt::BusyCursor);
        QVERIFY(!splash.findChild<QLabel*>("PresentImage")->pixmap().isNull());
        f.Label2.Caption = kSystemLine.toStdString();
        splash.sync();
        verifyTextsFit(&splash);
    }

    void mainWindowAloneIsEnabledWhenShown() {
        // Window tests open the main window without a splash window in front.
        QTemporaryDir dir;
        AppState app;
        auto main = test::openMainWindow(dir, app);
        QVERIFY(main->isEnabled());
        QVERIFY(main->findChild<QAction*>("MHelp2")->isEnabled());
    }
};

QTEST_MAIN(StartupWindowsTest)
#include "StartupWindowsTest.moc"
