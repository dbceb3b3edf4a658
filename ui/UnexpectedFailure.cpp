#include "UnexpectedFailure.h"

#include <QApplication>
#include <QMessageBox>

namespace qv {
void reportUnexpectedFailure(QWidget* owner, const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message, QMessageBox::Ok, owner);
    box.exec();
}
}  // namespace qv
