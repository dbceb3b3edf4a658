#include "WaitWindow.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qv {

WaitWindow::WaitWindow(TWaitForm& form, std::function<void(const std::function<void()>&)> run)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), form_(form) {
    setObjectName("WaitForm");
    setFixedSize(TWaitForm::ClientWidth, TWaitForm::ClientHeight);
    auto* frame = new QFrame(this);
    frame->setObjectName("WaitPanel1");
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setLineWidth(2);
    frame->setGeometry(2, 2, width() - 4, height() - 4);
    auto* lay = new QVBoxLayout(frame);
    panel_ = new QLabel;
    panel_->setAlignment(Qt::AlignCenter);
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(27);
    panel_->setFont(big);
    lay->addWidget(panel_, 1);
    stop_ = new QPushButton(frame);
    stop_->setObjectName("WaitBitBtn1");
    QFont bold = stop_->font();
    bold.setBold(true);
    stop_->setFont(bold);
    stop_->setFixedSize(111, 25);
    lay->addWidget(stop_, 0, Qt::AlignRight | Qt::AlignBottom);
    // The inner handler captures the core window itself, not this widget.
    TWaitForm* core = &form_;
    connect(stop_, &QPushButton::clicked, this, [run, core] { run([core] { core->WaitBitBtn1Click(); }); });
}

void WaitWindow::sync() {
    panel_->setText(QString::fromStdString(form_.WaitPanel1.Caption));
    stop_->setText(QString::fromStdString(form_.WaitBitBtn1.Caption));
    if (form_.Visible && isHidden()) {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            QRect r = rect();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
        show();
        raise();
    } else if (!form_.Visible && !isHidden()) {
        hide();
    }
}

}  // namespace qv
