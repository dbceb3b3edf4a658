#pragma once
// Makes widgets for core controls: each widget gets the control's name as its
// objectName and is bound to the control through the Binder.

#include <QObject>
#include <functional>

#include "Binder.h"
#include "forms/MainForm.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

namespace qv {

class FormUi : public QObject {
public:
    using Handler = void (TMainForm::*)();
    FormUi(TMainForm& form, Binder& binder, std::function<void(const std::function<void()>&)> run)
        : form_(form), binder_(binder), run_(std::move(run)) {}

    QLineEdit* edit(TEdit& c, const char* name);
    QComboBox* formulaBox(TComboBox& c, const char* name);
    QComboBox* comboBox(TComboBox& c, const char* name);
    QComboBox* colorBox(TColorBox& c, const char* name);
    QLabel* label(TCaptioned& c, const char* name);
    ResultPanel* panel(TPanel& c, const char* name);
    QPushButton* button(TButton& c, const char* name, Handler click);
    QGroupBox* group(TGroupBox& c, const char* name);
    QCheckBox* checkBox(TCheckBox& c, const char* name);
    QRadioButton* radio(TRadioButton& c, const char* name);
    QTableView* grid(TStringGrid& c, const char* name);
    QWidget* upDown(TUpDown& c, TEdit& field, const char* name);
    // A menu item; click runs through the window's handler runner when given.
    QAction* action(TMenuItem& item, const char* name, std::function<void()> click, QObject* owner);

    // Runs a handler of the window: failures are reported, then state is pushed.
    void run(const std::function<void()>& f) { run_(f); }
    TMainForm& form() { return form_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMainForm& form_;
    Binder& binder_;
    std::function<void(const std::function<void()>&)> run_;
};

}  // namespace qv
