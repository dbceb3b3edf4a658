// Quorvanta: the desktop program.

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QProxyStyle>
#include <QToolTip>
#include <QTextStream>
#include <exception>

#include "DataFolders.h"
#include "MainWindow.h"
#include "RuntimeFolder.h"
#include "UnexpectedFailure.h"

namespace {

// Failures that escape an event handler end here: they are reported and the program goes on.
class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            qv::reportUnexpectedFailure(activeWindow(), QString::fromUtf8(e.what()));
        } catch (...) {
            qv::reportUnexpectedFailure(activeWindow(), QStringLiteral("Unknown failure"));
        }
        return false;
    }
};

// Tool tips show at once, so that a result too long for its panel is read by hovering.
class HintStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return 0;
        if (hint == SH_ToolTip_FallAsleepDelay) return 30000;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

}  // namespace

int main(int argc, char** argv) {
    qv::ensureRuntimeFolder();  // before Qt looks for it
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvanta2"));
    QApplication::setOrganizationName(QStringLiteral("Halvetto"));
    // The application title, which Qt would otherwise append to every window caption, goes
    // only where the program shows it: the caption of the generic failure report.
    app.setStyle(new HintStyle);
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, Qt::white);
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quorvanta, a desktop mathematics toolbox"));
    parser.addHelpOption();
    QCommandLineOption homeOption(QStringLiteral("home"), QStringLiteral("Keep the program's files in DIR."),
                                  QStringLiteral("DIR"));
    parser.addOption(homeOption);
    QCommandLineOption sepOption(QStringLiteral("decimal-separator"),
                                 QStringLiteral("Write and read numbers with C (\",\" or \".\") instead of the locale's separator."),
                                 QStringLiteral("C"));
    parser.addOption(sepOption);
    QCommandLineOption languageOption(QStringLiteral("language"),
                                      QStringLiteral("Use the language file PATH (default: Data\\russian.lng of the home folder)."),
                                      QStringLiteral("PATH"));
    parser.addOption(languageOption);
    parser.process(app);

    qv::AppState state;
    // The locale's decimal separator is read once, here; an option overrides it.
    state.DecimalSeparator = QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    if (parser.isSet(sepOption)) {
        QString c = parser.value(sepOption);
        if (c != QStringLiteral(",") && c != QStringLiteral(".")) {
            QTextStream(stderr) << "quorvanta: the decimal separator is \",\" or \".\"\n";
            return 2;
        }
        state.DecimalSeparator = c.at(0).toLatin1();
    }
    try {
        std::optional<std::filesystem::path> home;
        if (parser.isSet(homeOption)) home = parser.value(homeOption).toStdString();
        state.HomeFolder = qv::prepareHomeFolder(home, QCoreApplication::applicationFilePath().toStdString());
    } catch (const std::exception& e) {
        QTextStream(stderr) << "quorvanta: cannot prepare the home folder: " << e.what() << "\n";
        return 1;
    }

    if (parser.isSet(languageOption)) {
        // A file named from the current folder is taken from there; otherwise the
        // path is the program's own, resolved in the home folder.
        QString path = parser.value(languageOption);
        QFileInfo info(path);
        state.Lang.LanguagePath = info.exists() ? info.absoluteFilePath().toStdString() : path.toStdString();
    }

    qv::MainWindow window(state);
    window.show();
    return app.exec();
}
