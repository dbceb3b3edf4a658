/*
 * Builds Qt widgets for core controls and ties the two together. A factory method typically
 * connects the widget's signals to lambdas that write user input into the control, and adds a push
 * to the binder that copies the control's state back onto the widget. Handlers go through run,
 * which hands them to the runner given at construction. Key handlers take a separate path: they
 * are recorded in keys_, and eventFilter looks them up by the watched object. The lambdas hold
 * references to the controls, so a control must outlive its widget and its binder entry.
 */
#include "FormUi.h"
#include "LongTableView.h"

#include <QCheckBox>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QMessageBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/KeyFilters.h"

namespace qv {

namespace {
// Shifts a to z by the fixed distance between the cases and leaves other characters, such as
// accented letters, as they are. The length stays the same, so a cursor position in the old text
// still fits the new one.
QString upperAscii(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

// setText moves the cursor to the end and clears selection and undo history, so an equal text
// returns early. Otherwise the old position is put back, cut to the new length: cursor 5 with a
// new text of 3 characters lands at 3.
void setTextKeepingCursor(QLineEdit* w, const QString& text) {
    if (w->text() == text) return;
    int cursor = w->cursorPosition();
    w->setText(text);
    w->setCursorPosition(std::min<int>(cursor, static_cast<int>(text.size())));
}

// The position in this list is also the item index in colorBox, which maps both ways through it.
const QList<QColor>& basicColors() {
    static const QList<QColor> colors{Qt::black,   Qt::darkRed,  Qt::darkGreen, Qt::darkYellow,
                                      Qt::darkBlue, Qt::darkMagenta, Qt::darkCyan, Qt::gray,
                                      Qt::darkGray, Qt::red,     Qt::green,    Qt::yellow,
                                      Qt::blue,    Qt::magenta,  Qt::cyan,     Qt::white};
    return colors;
}
}  // namespace

// An empty press binds nothing, so callers may pass an optional handler on unchecked. edit may be
// null; then eventFilter copies no text to a control.
void FormUi::bindKeys(QLineEdit* line, TEdit* edit, std::function<void(char32_t&)> press) {
    if (!press) return;
    line->installEventFilter(this);
    keys_.insert(line, KeyBinding{line, edit, std::move(press)});
    // The pointer serves just as a key here and is not dereferenced. Without the removal, a later
    // widget at the same address could find the dead one's handler.
    connect(line, &QObject::destroyed, this, [this, line] { keys_.remove(line); });
}

QLineEdit* FormUi::edit(TEdit& c, const char* name, EditKey onKey) {
    auto* w = new QLineEdit;
    w->setObjectName(QString::fromLatin1(name));
    if (onKey) bindKeys(w, &c, [&c, onKey](char32_t& k) { onKey(c, k); });
    // textEdited is not emitted by setText, so neither the push below nor the upper-case
    // correction comes back into this lambda. Typing b after A in an UpperCase field gives "Ab",
    // which is shown and stored as "AB".
    connect(w, &QLineEdit::textEdited, w, [w, &c](const QString& t) {
        QString shown = c.UpperCase ? upperAscii(t) : t;
        if (shown != t) setTextKeepingCursor(w, shown);
        c.Text = shown.toStdString();
    });
    binder_.add([w, &c] {
        Binder::pushCommon(w, c);
        setTextKeepingCursor(w, QString::fromStdString(c.Text));
    });
    return w;
}

QComboBox* FormUi::formulaBox(TComboBox& c, const char* name, BoxKey onKey) {
    auto* w = new QComboBox;
    w->setObjectName(QString::fromLatin1(name));
    w->setEditable(true);
    // Enter would otherwise add the typed text to the list, which is meant to mirror c.Items.
    w->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box keeps the focus and hands typed keys to its line
    // edit directly, past any filter there: the box itself is filtered too.
    if (onKey) {
        w->installEventFilter(this);
        keys_.insert(w, KeyBinding{w->lineEdit(), nullptr, onKey});
    }
    // onKey is moved from here, so the copy for the box above has to be made first.
    bindKeys(w->lineEdit(), nullptr, std::move(onKey));
    connect(w, &QComboBox::currentTextChanged, w, [&c](const QString& t) { c.Text = t.toStdString(); });
    // What was pushed last: a sync that finds the same items touches no item.
    auto pushed = std::make_shared<std::vector<std::string>>();
    binder_.add([w, &c, pushed] {
        Binder::pushCommon(w, c);
        QString text = QString::fromStdString(c.Text);
        // The comparison is with the last pushed items, not the shown ones, because a sorted list
        // shows another order: Items b, a appear as a, b and would look changed at each sync. The
        // count also catches a list altered in the widget itself.
        if (*pushed != c.Items || w->count() != static_cast<int>(c.Items.size())) {
            *pushed = c.Items;
            QStringList items;
            items.reserve(static_cast<qsizetype>(c.Items.size()));
            for (const auto& s : c.Items) items << QString::fromStdString(s);
            if (c.Sorted) items.sort(Qt::CaseInsensitive);
            // A new list must not take the text being typed with it.
            const QSignalBlocker quiet(w);
            // clear empties the line edit too, hence the copy. With signals blocked, the refill
            // cannot overwrite c.Text; the text from the control is applied after the block, if it
            // differs.
            const QString typed = w->currentText();
            w->clear();
            w->addItems(items);
            w->setEditText(typed);
        }
        if (w->currentText() != text) w->setEditText(text);
    });
    return w;
}

QComboBox* FormUi::comboBox(TComboBox& c, const char* name) {
    auto* w = new QComboBox;
    w->setObjectName(QString::fromLatin1(name));
    // Filled before the signal is connected: the first item added to an empty box becomes current,
    // and the lambda would then replace c.ItemIndex with 0.
    for (const auto& s : c.Items) w->addItem(QString::fromStdString(s));
    connect(w, &QComboBox::currentIndexChanged, w, [w, &c](int i) {
        c.ItemIndex = i;
        c.Text = w->itemText(i).toStdString();
    });
    binder_.add([w, &c] {
        Binder::pushCommon(w, c);
        if (w->currentIndex() != c.ItemIndex) w->setCurrentIndex(c.ItemIndex);
    });
    return w;
}

QComboBox* FormUi::editableList(TComboBox& c, const char* name, Click change) {
    auto* w = new QComboBox;
    w->setObjectName(QString::fromLatin1(name));
    w->setEditable(true);
    w->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& s : c.Items) w->addItem(QString::fromStdString(s));
    connect(w, &QComboBox::editTextChanged, w, [&c](const QString& t) { c.Text = t.toStdString(); });
    // Text and index are both stored before change runs, so the handler reads the new choice.
    // Plain typing goes through editTextChanged, which updates the text without running change.
    connect(w, &QComboBox::textActivated, this, [this, w, &c, change](const QString& t) {
        c.Text = t.toStdString();
        c.ItemIndex = w->currentIndex();
        if (change) run(change);
    });
    connect(w->lineEdit(), &QLineEdit::returnPressed, this, [this, w, &c, change] {
        c.Text = w->currentText().toStdString();
        if (change) run(change);
    });
    binder_.add([w, &c] {
        Binder::pushCommon(w, c);
        QString text = QString::fromStdString(c.Text);
        if (w->currentText() != text) w->setEditText(text);
    });
    return w;
}

QComboBox* FormUi::colorBox(TColorBox& c, const char* name) {
    auto* w = new QComboBox;
    w->setObjectName(QString::fromLatin1(name));
    // The swatches go in before the connection below, so that the first one becoming current does
    // not overwrite c.Selected.
    for (const QColor& col : basicColors()) {
        QPixmap swatch(24, 12);
        swatch.fill(col);
        w->addItem(QIcon(swatch), QString());
    }
    connect(w, &QComboBox::currentIndexChanged, w, [&c](int i) {
        // rgb() carries the alpha in its top byte, which the mask drops: red is 0xFFFF0000 and is
        // stored as 0xFF0000. An index of -1 means no selection and leaves the colour alone.
        if (i >= 0) c.Selected = basicColors()[i].rgb() & 0xFFFFFF;
    });
    binder_.add([w, &c] {
        Binder::pushCommon(w, c);
        // A colour that is not in the list matches no entry, so the box keeps its current swatch.
        for (int i = 0; i < basicColors().size(); ++i)
            if ((basicColors()[i].rgb() & 0xFFFFFF) == c.Selected && w->currentIndex() != i) w->setCurrentIndex(i);
    });
    return w;
}

namespace {
template <class W> W* named(const char* name) {
    // The widget has no parent yet, so it belongs to the caller until a layout or a parent takes
    // it.
    auto* w = new W;
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Puts a control's caption onto a widget that shows it as its text.
template <class W> void pushText(W* w, const TCaptioned& c) {
    Binder::pushCommon(w, c);
    QString t = QString::fromStdString(c.Caption);
    if (w->text() != t) w->setText(t);
}

// A check box or radio button: caption and check state both ways.
template <class W> W* checkable(Binder& binder, TCheckable& c, const char* name) {
    auto* w = named<W>(name);
    // toggled also fires when a radio button is unchecked because a neighbour was checked, so that
    // control's Checked follows although nobody clicked it.
    QObject::connect(w, &W::toggled, w, [&c](bool on) { c.Checked = on; });
    binder.add([w, &c] {
        pushText(w, c);
        if (w->isChecked() != c.Checked) w->setChecked(c.Checked);
    });
    return w;
}
}  // namespace

QLabel* FormUi::label(TCaptioned& c, const char* name) {
    auto* w = named<QLabel>(name);
    binder_.add([w, &c] { pushText(w, c); });
    return w;
}

ResultPanel* FormUi::panel(TPanel& c, const char* name) {
    auto* w = named<ResultPanel>(name);
    // A label left to detect the format could take a result containing tags for rich text.
    w->setTextFormat(Qt::PlainText);
    // onPanelHover is looked up at the time of the move, so the window may set it after making the
    // panel.
    w->onMouseMove = [this, &c] {
        if (onPanelHover) run([this, &c] { onPanelHover(c); });
    };
    binder_.add([w, &c] { pushText(w, c); });
    return w;
}

QPushButton* FormUi::button(TButton& c, const char* name, Click click) {
    auto* w = named<QPushButton>(name);
    if (click) connect(w, &QPushButton::clicked, this, [this, click] { run(click); });
    binder_.add([w, &c] { pushText(w, c); });
    return w;
}

QGroupBox* FormUi::group(TGroupBox& c, const char* name) {
    auto* w = named<QGroupBox>(name);
    binder_.add([w, &c] {
        Binder::pushCommon(w, c);
        QString t = QString::fromStdString(c.Caption);
        if (w->title() != t) w->setTitle(t);
    });
    return w;
}

QCheckBox* FormUi::checkBox(TCheckBox& c, const char* name, Click click) {
    auto* w = checkable<QCheckBox>(binder_, c, name);
    // clicked comes from the user and not from setChecked, so a sync does not run the handler. It
    // follows toggled, so the handler already sees the new Checked.
    if (click) connect(w, &QCheckBox::clicked, this, [this, click] { run(click); });
    return w;
}

QRadioButton* FormUi::radio(TRadioButton& c, const char* name, Click click) {
    auto* w = checkable<QRadioButton>(binder_, c, name);
    if (click) connect(w, &QRadioButton::clicked, this, [this, click] { run(click); });
    return w;
}

QTableView* FormUi::grid(TStringGrid& c, const char* name) {
    auto* w = new QTableView;
    w->setObjectName(QString::fromLatin1(name));
    // A view does not own its model; the view as parent makes the model go with it.
    auto* model = new GridModel(c, w);
    w->setModel(model);
    // The logic measures texts in this font, so the grid draws in it too.
    QFont font(QString::fromStdString(c.Font.Family));
    font.setPixelSize(c.Font.PixelSize);
    font.setBold(c.Font.Bold);
    w->setFont(font);
    w->verticalHeader()->hide();
    // Must follow setFont, since the height comes from the font: 15 pixels of text give rows of
    // 21.
    w->verticalHeader()->setDefaultSectionSize(w->fontMetrics().height() + 6);
    w->horizontalHeader()->setHighlightSections(false);
    w->setSelectionMode(QAbstractItemView::ContiguousSelection);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->setWordWrap(true);
    // Ctrl+C and the context menu's Copy put the selected cells on the clipboard;
    // Ctrl+A selects all (the view's own key).
    auto* copy = new QAction(w);
    copy->setObjectName(QString::fromLatin1(name) + QStringLiteral("Copy"));
    copy->setShortcut(QKeySequence::Copy);
    // Limited to the focused view, so that the Copy actions of several grids in a window do not
    // compete for the same keys.
    copy->setShortcutContext(Qt::WidgetShortcut);
    w->installEventFilter(this);  // Ctrl+C reaches the view itself, which would copy one cell only
    connect(copy, &QAction::triggered, w, [w] { QGuiApplication::clipboard()->setText(selectedCellsText(w)); });
    w->addAction(copy);
    w->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Keeps a width the user dragged; otherwise the next push would set the old one again.
    connect(w->horizontalHeader(), &QHeaderView::sectionResized, w, [&c](int i, int, int size) {
        if (i >= 0 && static_cast<size_t>(i) < c.ColWidths.size()) c.ColWidths[static_cast<size_t>(i)] = size;
    });
    binder_.add([w, model, copy, &c] {
        Binder::pushCommon(w, c);
        copy->setText(copyText());
        model->refresh();
        w->horizontalHeader()->setVisible(c.FixedRows > 0);
        // Stops at the shorter of the two: 5 columns with 3 stored widths set columns 0 to 2 and
        // leave the rest.
        for (int i = 0; i < c.ColCount && static_cast<size_t>(i) < c.ColWidths.size(); ++i)
            if (w->columnWidth(i) != c.ColWidths[static_cast<size_t>(i)])
                w->setColumnWidth(i, c.ColWidths[static_cast<size_t>(i)]);
    });
    return w;
}

LongTableView* FormUi::longGrid(TStringGrid& c, const char* name) {
    auto* w = new LongTableView(c);
    w->setObjectName(QString::fromLatin1(name));
    // The logic measures texts in this font, so the grid draws in it too.
    QFont font(QString::fromStdString(c.Font.Family));
    font.setPixelSize(c.Font.PixelSize);
    font.setBold(c.Font.Bold);
    w->setFont(font);
    // Scrolling is written back to the control, so the logic knows which row is at the top.
    w->onTopChanged = [&c](std::int64_t top) { c.TopRow = top; };
    w->onCopyRefused = [w] {
        QMessageBox::information(w->window(), w->window()->windowTitle(),
                                 copyLimitText().arg(LongTableView::CopyRowLimit));
    };
    // Ctrl+C (the view's own key) and the context menu's Copy put the selected cells on the clipboard.
    auto* copy = new QAction(w);
    copy->setObjectName(QString::fromLatin1(name) + QStringLiteral("Copy"));
    connect(copy, &QAction::triggered, w, [w] { w->copy(); });
    w->addAction(copy);
    w->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(w->header(), &QHeaderView::sectionResized, w, [&c](int i, int, int size) {
        if (i >= 0 && static_cast<size_t>(i) < c.ColWidths.size()) c.ColWidths[static_cast<size_t>(i)] = size;
    });
    binder_.add([w, copy, &c] {
        Binder::pushCommon(w, c);
        copy->setText(copyText());
        w->refresh();
    });
    return w;
}

QAction* FormUi::action(TMenuItem& item, const char* name, std::function<void()> click, QObject* owner) {
    auto* a = new QAction(owner);
    a->setObjectName(QString::fromLatin1(name));
    // The shortcut is read once, here; caption, enabled and visible follow the item at each sync.
    if (!item.ShortCut.empty()) a->setShortcut(QKeySequence(QString::fromStdString(item.ShortCut)));
    if (click) connect(a, &QAction::triggered, this, [this, click] { run(click); });
    binder_.add([a, &item] {
        a->setText(QString::fromStdString(item.Caption));
        a->setEnabled(item.Enabled);
        a->setVisible(item.Visible);
    });
    return a;
}

QWidget* FormUi::upDown(TUpDown& c, const char* name, TEdit& field) {
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    for (bool up : {true, false}) {
        auto* b = new QToolButton;
        b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(17, 11);
        // A button held down emits clicked repeatedly, so onSpin runs once per repeat.
        b->setAutoRepeat(true);
        lay->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, &c, &field, up] {
            if (onSpin) run([this, &c, &field, up] { onSpin(c, field, up); });
        });
    }
    binder_.add([w, &c] { Binder::pushCommon(w, c); });
    return w;
}

QSlider* FormUi::trackBar(TTrackBar& c, const char* name, Click onChange) {
    auto* w = new QSlider(c.Vertical ? Qt::Vertical : Qt::Horizontal);
    w->setObjectName(QString::fromLatin1(name));
    w->setTickPosition(QSlider::TicksBothSides);
    w->setTickInterval(1);
    w->setSingleStep(1);
    w->setPageStep(1);
    // Vertical sliders grow upwards; the bar's first position is at the top.
    if (c.Vertical) {
        w->setInvertedAppearance(true);
        w->setInvertedControls(true);
    }
    connect(w, &QSlider::valueChanged, this, [this, &c, onChange](int v) {
        if (v == c.Position) return;  // the program's own move, pushed
        c.Position = v;
        if (onChange) run(onChange);
    });
    binder_.add([w, &c] {
        Binder::pushCommon(w, c);
        // The range goes first because setValue cuts to it: with the slider at 4, Position 12 and
        // an old maximum of 10, it would stop at 10, and valueChanged would store that 10 in the
        // control.
        if (w->minimum() != c.Min || w->maximum() != c.Max) w->setRange(c.Min, c.Max);
        if (w->value() != c.Position) w->setValue(c.Position);
    });
    return w;
}

QListWidget* FormUi::listBox(TListBox& c, const char* name) {
    auto* w = new QListWidget;
    w->setObjectName(QString::fromLatin1(name));
    connect(w, &QListWidget::currentRowChanged, w, [&c](int row) { c.ItemIndex = row; });
    binder_.add([w, &c] {
        Binder::pushCommon(w, c);
        QStringList items;
        for (const auto& s : c.Items) items << QString::fromStdString(s);
        QStringList now;
        for (int i = 0; i < w->count(); ++i) now << w->item(i)->text();
        if (now != items) {
            // clear makes the current row -1, and the signal writes that into c.ItemIndex. The
            // saved index is put back so that the selection below can be restored: 2 becomes -1,
            // then 2 again.
            const int keep = c.ItemIndex;
            w->clear();
            w->addItems(items);
            c.ItemIndex = keep;
        }
        if (w->currentRow() != c.ItemIndex) w->setCurrentRow(c.ItemIndex);
    });
    return w;
}

QTextEdit* FormUi::memo(TMemo& c, const char* name) {
    auto* w = new QTextEdit;
    w->setObjectName(QString::fromLatin1(name));
    w->setAcceptRichText(false);
    w->setReadOnly(c.ReadOnly);
    w->setVerticalScrollBarPolicy(c.VerticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    binder_.add([w, &c] {
        Binder::pushCommon(w, c);
        QStringList lines;
        for (const auto& s : c.Lines) lines << QString::fromStdString(s);
        const QString text = lines.join(QLatin1Char('\n'));
        // setPlainText resets cursor and scroll position, so an unchanged text is left alone.
        if (w->toPlainText() != text) w->setPlainText(text);
    });
    return w;
}

QToolButton* FormUi::speedButton(TSpeedButton& c, const char* name, Click click) {
    auto* w = new QToolButton;
    w->setObjectName(QString::fromLatin1(name));
    w->setCheckable(true);
    connect(w, &QToolButton::clicked, this, [this, w, &c, click] {
        // A checkable button flips itself before clicked arrives. This undoes the flip, and the
        // next push shows whatever Down the handler has set.
        w->setChecked(c.Down);  // the handler decides what stays down
        if (click) run(click);
    });
    binder_.add([w, &c] {
        Binder::pushCommon(w, c);
        if (w->isChecked() != c.Down) w->setChecked(c.Down);
    });
    return w;
}

bool FormUi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (auto* view = qobject_cast<QTableView*>(watched)) {
        if (!key->matches(QKeySequence::Copy)) return false;
        QGuiApplication::clipboard()->setText(selectedCellsText(view));
        return true;
    }
    // Shortcuts (Ctrl+V and the like) and keys that type nothing are not filtered.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    // Zero stands for a key that types nothing, such as an arrow; it goes to the widget untouched.
    // Handlers use the same zero to swallow a key.
    char32_t ch = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) ch = KeyEnter;
    else if (key->key() == Qt::Key_Backspace) ch = KeyBackspace;
    else if (!key->text().isEmpty() && key->text().at(0).isPrint()) ch = key->text().toUcs4().value(0);
    if (ch == 0) return false;

    auto it = keys_.find(watched);
    if (it == keys_.end()) return false;
    const KeyBinding binding = it.value();  // the handler may rebuild the window's bindings
    // The handler runs before the key takes effect: with "12" in the field and 3 pressed, it sees
    // the text "12" and the key 3.
    if (binding.edit) binding.edit->Text = binding.line->text().toStdString();
    const char32_t typed = ch;
    // The lambda borrows ch and binding from this call, so the runner must call it before
    // returning.
    run([&] { binding.press(ch); });
    if (ch == 0 || typed == KeyEnter) return true;  // swallowed, also when Enter's action failed
    if (ch == typed) return false;                  // the field takes it as typed
    binding.line->insert(QString::fromUcs4(&ch, 1));  // changed, e.g. to upper case
    // The control gets the text with the replaced character; returning true then keeps the
    // original key from being typed as well.
    if (binding.edit) binding.edit->Text = binding.line->text().toStdString();
    return true;
}

}  // namespace qv
