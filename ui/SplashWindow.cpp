/*
 * Puts up the start-up picture with its text lines and keeps it in step with a core form that
 * decides when it is visible and how long it stays. Form handlers go through run(), which calls
 * the handler, then sync(), then afterHandler. sync() pushes the texts, arms or stops the timer
 * and shows or hides the window. Timer ticks lead back into run(), and so do message boxes while
 * stepAsideForBoxes() is on.
 */
#include "SplashWindow.h"

#include "Binder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <exception>

#include "UnexpectedFailure.h"

namespace qv {

namespace {
void place(QWidget* w, const TControl& c) { w->setGeometry(c.Left, c.Top, c.Width, c.Height); }
}  // namespace

// Members are initialised in the order the class declares them: form_ takes host_ and ui_ takes
// binder_, so those two must stay declared first.
SplashWindow::SplashWindow(SystemFacts& facts)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      facts_(facts),
      host_([this] { return static_cast<QWidget*>(this); }),
      form_(host_, facts),
      ui_(binder_, [this](const std::function<void()>& f) { run(f); }) {
    TPresentForm& f = form_;
    setObjectName("PresentForm");
    setWindowTitle(QStringLiteral("Quorvanta"));
    setFixedSize(TPresentForm::ClientWidth, TPresentForm::ClientHeight);
    // The busy pointer over the whole picture: the labels on it inherit it.
    setCursor(Qt::BusyCursor);

    auto* image = new QLabel(this);
    image->setObjectName("PresentImage");
    image->setPixmap(QPixmap(QStringLiteral(":/pictures/splash.png")));
    image->setScaledContents(true);
    image->setCursor(Qt::BusyCursor);
    place(image, f.PresentImage);
    // The picture is not made through ui_, so its binding is added by hand.
    binder_.add([image, &f] { Binder::pushCommon(image, f.PresentImage); });

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    for (auto [label, c] : {std::pair{ui_.label(QV_NAMED(f, Label2)), &f.Label2},
                            std::pair{ui_.label(QV_NAMED(f, Label1)), &f.Label1}}) {
        // No layout adopts these labels, so each is given its parent here and its position by
        // place().
        label->setParent(this);
        label->setFont(font);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        place(label, *c);
    }
    QLabel* version = ui_.label(QV_NAMED(f, Label3));
    version->setParent(this);
    version->setFont(font);
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    version->setStyleSheet(QStringLiteral("color: white; background: black; padding-right: 4px;"));
    place(version, f.Label3);

    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { timerTick(); });

    // afterHandler cannot be set yet, so this first run only creates the form and syncs the window
    // to it.
    run([this] { form_.FormCreate(); });
    // Painted now: the windows made after it take a moment, and the event loop
    // does not run before they are done.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashWindow::run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        reportUnexpectedFailure(this, QString::fromUtf8(e.what()));
    }
    // Reached after a reported failure as well, so the window still follows whatever the handler
    // changed before it threw.
    sync();
    if (afterHandler) afterHandler();
}

void SplashWindow::sync() {
    binder_.push();
    const TTimer& t = form_.Timer1;
    if (t.Enabled) {
        // The timer counts on the host's clock; a tick that comes early is armed again.
        const std::int64_t left = std::max<std::int64_t>(0, t.Started + t.Interval - host_.nowMs());
        // Only the remaining time is armed, so frequent syncs do not prolong the wait: started at
        // 1000 with an interval of 3000, a sync at 3500 arms 500. An overdue timer arms 0 and
        // fires on the next pass of the event loop.
        timer_.start(static_cast<int>(left));
    } else {
        timer_.stop();
    }
    if (form_.Visible) {
        if (isHidden()) {
            // Centred on the first showing only; when it comes back after a message box it keeps
            // its place.
            if (!shown_) {
                shown_ = true;
                centreOnScreen(this);
            }
            show();
            raise();
        }
        // Over the main window once that is shown, also where no window manager keeps it on top.
        if (form_.mainFormVisible() && !raisedOverMain_) {
            // Done once, so that later syncs do not keep pulling it to the front.
            raisedOverMain_ = true;
            raise();
        }
    } else if (!isHidden()) {
        hide();
    }
}

void SplashWindow::timerTick() {
    if (form_.Timer1.due(host_.nowMs()))
        run([this] { form_.Timer1Timer(); });
    else
        sync();
}

void SplashWindow::stepAsideForBoxes(bool on) {
    // A repeated call with the same value changes nothing, so installing and removing the filter
    // stay paired.
    if (on == stepAside_) return;
    stepAside_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// The filter sits on the application and so sees the events of its other objects too; the cast
// picks out message boxes, whichever window opened them. The event is only observed and still
// reaches the box.
bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && qobject_cast<QMessageBox*>(watched)) {
        if (event->type() == QEvent::Show)
            run([this] { form_.HideForBox(); });
        else
            run([this] { form_.ShowAfterBox(); });
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qv
