/*
 * Shows the given failure text in an error box and waits until it closes.
 */
#include "UnexpectedFailure.h"

#include <QMessageBox>

namespace qv {
void reportUnexpectedFailure(QWidget* owner, const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorvanta - ver. 2"), message, QMessageBox::Ok, owner);
    box.exec();
}
}  // namespace qv
