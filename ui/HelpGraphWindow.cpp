/*
 * Shows the graph help in a fixed-pitch memo above an OK button, with text and state held in a
 * form. showWindow() takes the modality from the form and centres the window, and sync() adds the
 * form's wish to come to the front to the base class's work.
 */
#include "HelpGraphWindow.h"

#include "Binder.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qv {

HelpGraphWindow::HelpGraphWindow(WindowContext& c)
    : FormWindow(form_, c.run, c.parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint, "HelpGraphForm"),
      form_(c.app) {
    THelpGraphForm& f = form_;
    QTextEdit* memo = ui_.memo(QV_NAMED(f, HelpGraphMemo1));
    // The help lines up its examples in columns; a long line wraps rather than hides.
    // At 11 pixels a line of the help's 70 characters fits the window's width.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(11);
    memo->setFont(fixed);
    memo->setLineWrapMode(QTextEdit::WidgetWidth);
    QPushButton* ok = ui_.button(QV_NAMED(f, BitBtn1), FormUi::on(f, &THelpGraphForm::BitBtn1Click));
    ok->setDefault(true);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 4, 4);
    lay->setSpacing(4);
    lay->addWidget(memo, 1);
    lay->addWidget(ok, 0, Qt::AlignRight);
    setFixedSize(THelpGraphForm::ClientWidth, THelpGraphForm::ClientHeight);
}

std::unique_ptr<ProgramWindow> HelpGraphWindow::open(WindowContext& c) { return std::make_unique<HelpGraphWindow>(c); }

void HelpGraphWindow::showWindow() {
    // Set before show(), because Qt does not apply a new modality to a window already visible.
    setWindowModality(form_.Modal ? Qt::ApplicationModal : Qt::NonModal);
    centreOnScreen(this);
    show();
}

void HelpGraphWindow::sync() {
    FormWindow::sync();
    if (form_.BringToFront && isVisible()) {
        raise();
        activateWindow();
    }
    // The request counts once. It is cleared even while the window is hidden, so an old one does
    // not raise the window later.
    form_.BringToFront = false;
}

}  // namespace qv
