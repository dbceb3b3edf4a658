#pragma once
// Makes widgets for core controls: each widget gets the control's name as its
// objectName and is bound to the control through the Binder.

#include <QHash>
#include <QObject>
#include <functional>

#include "Binder.h"
#include "forms/Controls.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class QWidget;

// The control of a window and its name, written once: QV_NAMED(f, DivEdit1)
// gives the control and the text "DivEdit1", which becomes the widget's objectName.
#define QV_NAMED(form, control) (form).control, #control

namespace qv {
class LongTableView;

// Makes widgets for the controls of any core window and binds each to its
// control through the Binder. Handlers are bound by member:
//   ui.button(QV_NAMED(f, DivBitBtn1), ui.on(f, &TMainForm::DivBitBtn1Click));
//   ui.edit(QV_NAMED(f, DivEdit1), ui.key(f, &TMainForm::DivEdit1KeyPress));
class FormUi : public QObject {
public:
    using Runner = std::function<void(const std::function<void()>&)>;
    using Click = std::function<void()>;
    using EditKey = std::function<void(TEdit&, char32_t&)>;
    using BoxKey = std::function<void(char32_t&)>;

    FormUi(Binder& binder, Runner run) : binder_(binder), run_(std::move(run)) {}

    template <class F, class M> static Click on(F& form, M member) {
        return [&form, member] { (form.*member)(); };
    }
    template <class F, class M> static EditKey key(F& form, M member) {
        return [&form, member](TEdit& e, char32_t& k) { (form.*member)(e, k); };
    }

    QLineEdit* edit(TEdit& c, const char* name, EditKey onKey = {});
    QComboBox* formulaBox(TComboBox& c, const char* name, BoxKey onKey = {});
    QComboBox* comboBox(TComboBox& c, const char* name);
    // A list whose text can also be typed; change runs when an item is chosen
    // or Enter is pressed in it.
    QComboBox* editableList(TComboBox& c, const char* name, Click change);
    QComboBox* colorBox(TColorBox& c, const char* name);
    QLabel* label(TCaptioned& c, const char* name);
    ResultPanel* panel(TPanel& c, const char* name);
    QPushButton* button(TButton& c, const char* name, Click click = {});
    QGroupBox* group(TGroupBox& c, const char* name);
    QCheckBox* checkBox(TCheckBox& c, const char* name, Click click = {});
    QRadioButton* radio(TRadioButton& c, const char* name, Click click = {});
    QTableView* grid(TStringGrid& c, const char* name);
    // A grid of any number of rows (the divisors and primes tables).
    LongTableView* longGrid(TStringGrid& c, const char* name);
    QWidget* upDown(TUpDown& c, const char* name, TEdit& field);
    // A track bar; onChange runs when the user moves it (the program's own moves
    // call the handler themselves).
    QSlider* trackBar(TTrackBar& c, const char* name, Click onChange = {});
    QListWidget* listBox(TListBox& c, const char* name);
    QTextEdit* memo(TMemo& c, const char* name);
    // A tool button that stays down (TSpeedButton's Down).
    QToolButton* speedButton(TSpeedButton& c, const char* name, Click click = {});
    // A widget of the window's own kind bound to a control: its name, the
    // common state (enabled, visible, hint) and whatever push adds.
    template <class W> W* custom(W* w, const TControl& c, const char* name, std::function<void()> push = {}) {
        w->setObjectName(QString::fromLatin1(name));
        binder_.add([w, &c, push] {
            Binder::pushCommon(w, c);
            if (push) push();
        });
        return w;
    }
    // A menu item; its click runs through the window's handler runner.
    QAction* action(TMenuItem& item, const char* name, Click click, QObject* owner);

    // What the window does when the mouse moves over a result panel, and when a
    // spinner button is clicked.
    std::function<void(TPanel&)> onPanelHover;
    std::function<void(TUpDown&, TEdit&, bool up)> onSpin;

    // Runs a handler of the window: failures are reported, then state is pushed.
    void run(const std::function<void()>& f) { run_(f); }

    // The key handler of a line edit that is part of another widget (a spin box's number).
    void bindKeys(QLineEdit* line, TEdit* edit, std::function<void(char32_t&)> press);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct KeyBinding {
        QLineEdit* line = nullptr;
        TEdit* edit = nullptr;  // null for the formula boxes
        std::function<void(char32_t&)> press;
    };

    Binder& binder_;
    Runner run_;
    QHash<QObject*, KeyBinding> keys_;
};

}  // namespace qv
