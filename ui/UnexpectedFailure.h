#pragma once
#include <QString>
class QWidget;
namespace qv {
// The one report of a failure that no handler guards: a message box with the
// failure's own message; the program goes on.
void reportUnexpectedFailure(QWidget* owner, const QString& message);
}  // namespace qv
