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

HelpGraphWindow::HelpGraphWindow(THelpGraphForm& form, FormUi::Runner run, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), form_(form), ui_(binder_, std::move(run)) {
    THelpGraphForm& f = form_;
    setObjectName("HelpGraphForm");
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

void HelpGraphWindow::sync() {
    binder_.push();
    setWindowTitle(QString::fromStdString(form_.Caption));
    if (form_.Visible && !isVisible()) {
        setWindowModality(form_.Modal ? Qt::ApplicationModal : Qt::NonModal);
        centreOnScreen(this);
        show();
    } else if (!form_.Visible && isVisible()) {
        hide();
    }
    if (form_.BringToFront && isVisible()) {
        raise();
        activateWindow();
    }
    form_.BringToFront = false;
}

void HelpGraphWindow::reject() {
    ui_.run([this] { form_.BitBtn1Click(); });
}

}  // namespace qv
