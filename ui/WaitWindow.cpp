/*
 * Shows a waiting text and a stop button for as long as the core form is visible. The constructor
 * binds both to form_, and open() runs the form's creation before giving its address to the main
 * form. After that sync() carries the form's texts and its Visible flag over to the widget.
 */
#include "WaitWindow.h"

#include "Binder.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qv {

WaitWindow::WaitWindow(WindowContext& c)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      form_(c.main, c.app),
      ui_(binder_, c.run) {
    TWaitForm& f = form_;
    setObjectName("WaitForm");
    setFixedSize(TWaitForm::ClientWidth, TWaitForm::ClientHeight);
    auto* frame = new QFrame(this);
    frame->setObjectName("WaitFrame");
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setLineWidth(2);
    // Leaves a margin of 2 pixels on each side; width() and height() are already final because the
    // fixed size was set above.
    frame->setGeometry(2, 2, width() - 4, height() - 4);
    auto* lay = new QVBoxLayout(frame);
    QLabel* panel = ui_.label(QV_NAMED(f, WaitPanel1));
    panel->setAlignment(Qt::AlignCenter);
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(27);
    panel->setFont(big);
    lay->addWidget(panel, 1);
    QPushButton* stop = ui_.button(QV_NAMED(f, WaitBitBtn1), FormUi::on(f, &TWaitForm::WaitBitBtn1Click));
    QFont bold = stop->font();
    bold.setBold(true);
    stop->setFont(bold);
    stop->setFixedSize(111, 25);
    lay->addWidget(stop, 0, Qt::AlignRight | Qt::AlignBottom);
}

std::unique_ptr<ProgramWindow> WaitWindow::open(WindowContext& c) {
    return makeWindow<WaitWindow>(c, [&c](TWaitForm& f) {
        f.FormCreate();
        c.main.WaitForm = &f;
    });
}

void WaitWindow::sync() {
    binder_.push();
    // Acts only when the two states differ, so repeated syncs neither centre nor raise a window
    // already shown.
    if (form_.Visible && isHidden()) {
        centreOnScreen(this);
        show();
        raise();
    } else if (!form_.Visible && !isHidden()) {
        hide();
    }
}

}  // namespace qv
