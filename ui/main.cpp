// Quorvanta: the desktop program.

#include "graph/ExactEngine.h"
#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QProxyStyle>
#include <QStringList>
#include <QToolTip>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "AtomicFiles.h"
#include "ChildFactorer.h"
#include "DataFolders.h"
#include "LinuxSystemFacts.h"
#include "IniSettingsStore.h"
#include "LinuxProcessPriority.h"
#include "base/ProgramOptions.h"
#include "MainWindow.h"
#include "RegularFile.h"
#include "RuntimeFolder.h"
#include "SplashWindow.h"
#include "UnexpectedFailure.h"
#include "i18n/FailureText.h"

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

// The version and nothing else; a write that fails is said (exit 1).
int printVersion() {
    const std::string line = std::string(qv::ProgramVersion) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), stdout) == line.size() && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "quorvanta: cannot write the output: %s\n", std::strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Asked for the version, the program needs no display.
    if (const qv::ProgramOptions early = qv::parseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
        early.version && early.error.empty())
        return printVersion();
    qv::ensureRuntimeFolder();  // before Qt looks for it
    qv::installFileReader(qv::readRegularFile);  // no read ever blocks on a pipe or a device
    qv::installExactEngine(&qv::arbExactEngine());  // the graph options' exact drawing
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvanta2"));
    QApplication::setOrganizationName(QStringLiteral("Halvetto"));
    // The desktop file's name lets the desktop match windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.halvetto.quorvanta"));
    QIcon icon;
    for (int n : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/org.halvetto.quorvanta.png").arg(n));
    QApplication::setWindowIcon(icon);
    // The application title, which Qt would otherwise append to every window caption, goes
    // only where the program shows it: the caption of the generic failure report.
    app.setStyle(new HintStyle);
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, Qt::white);
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);

    std::vector<std::string> args;
    for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(a.toStdString());
    const qv::ProgramOptions options = qv::parseProgramOptions(args);
    if (options.version && options.error.empty()) return printVersion();  // after Qt's own options
    if (options.help || !options.error.empty() || options.firstArgument != args.size()) {
        QTextStream err(stderr);
        if (!options.error.empty()) err << "quorvanta: " << QString::fromStdString(options.error) << "\n";
        else if (!options.help) err << "quorvanta: unexpected argument " << QString::fromStdString(args[options.firstArgument]) << "\n";
        err << "usage: quorvanta [OPTIONS]\noptions:\n" << qv::programOptionsHelp();
        return options.help ? 0 : 2;
    }

    qv::AppState state;
    // The locale's decimal separator is read once, here; an option overrides it.
    state.DecimalSeparator =
        options.decimalSeparator.value_or(QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.');
    qv::PreparedHome prepared = qv::prepareHomeFolder(options.home, QCoreApplication::applicationFilePath().toStdString());
    state.HomeFolder = prepared.folder;
    // --language is for this run: the stored language path stays as it is.
    state.LanguageOption = options.language;
    if (options.language) state.Lang.LanguagePath = *options.language;
    state.Writer = &qv::systemAtomicWriter();
    qv::ChildFactorer factorer;
    state.Factorer = &factorer;

    // One store for the whole run: what is written merges into what was read.
    qv::IniSettingsStore store(qv::settingsFilePath(options.home), qv::systemAtomicWriter());
    qv::LinuxProcessPriority priority;
    // The splash window is the first window: it stands in front while the others are made.
    qv::LinuxSystemFacts facts;
    qv::SplashWindow splash(facts);
    splash.form().Lang = &state.Lang;
    qv::MainWindow window(state, &store, &priority, &splash);
    window.show();
    // What could not be put into the home folder is said once, in the language's words.
    if (!prepared.problems.empty()) {
        QStringList lines;
        for (const auto& p : prepared.problems)
            lines << QString::fromStdString(qv::setupProblemText(state.Lang, p));
        QMessageBox::critical(&window, QString::fromStdString(state.Errors.text(qv::ErrorKey::ErrorMain)),
                             lines.join(QLatin1Char('\n')));
    }
    return app.exec();
}
