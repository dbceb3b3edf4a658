#include "GuiSession.h"

#include <QGuiApplication>
#include <cstdio>

namespace qv {

namespace {
// QGuiApplication keeps references to these for its whole life.
int gArgc = 1;
char gProgram[] = "quorvanta";
char* gArgv[] = {gProgram, nullptr};

// Qt's notes (a missing runtime folder, font fallbacks) would mix with the
// messages of a program whose stderr carries its own reports; only Qt's
// critical messages still get through.
QtMessageHandler gPrevious = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
    if (gPrevious) gPrevious(type, context, message);
    else std::fprintf(stderr, "%s\n", qPrintable(message));
}
}  // namespace

GuiSession::GuiSession() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    gPrevious = qInstallMessageHandler(quietHandler);
    app_ = std::make_unique<QGuiApplication>(gArgc, gArgv);
}

GuiSession::~GuiSession() {
    if (!app_) return;
    app_.reset();
    qInstallMessageHandler(gPrevious);
}

}  // namespace qv
