#pragma once
// The wait window on the desktop: a borderless window on top of the others
// with the waiting text and the Stop button.

#include <QWidget>
#include <functional>

#include "forms/WaitForm.h"

class QLabel;
class QPushButton;

namespace qv {

class WaitWindow : public QWidget {
public:
    WaitWindow(TWaitForm& form, std::function<void(const std::function<void()>&)> run);
    // Follows the core window: texts, and shown or hidden.
    void sync();

private:
    TWaitForm& form_;
    QLabel* panel_;
    QPushButton* stop_;
};

}  // namespace qv
