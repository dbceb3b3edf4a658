/*
 * Builds the About window's widgets around a core form that holds their texts and state. The
 * constructor puts the controls at the form's design places, and the pushes given to the binder
 * carry later changes from the form to the widgets. Clicks on OK and on the mail link go the other
 * way, into handlers of the form. open() makes the window, runs FormCreate and hands the form to
 * the main form.
 */
#include "AboutWindow.h"

#include "Binder.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "SplashWindow.h"

namespace qv {

namespace {
// pushCommon carries no positions, so a widget gets its place here when it is made.
void place(QWidget* w, const TControl& c) { w->setGeometry(c.Left, c.Top, c.Width, c.Height); }

QFont textFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // A size in pixels does not grow with the screen's DPI, so the texts keep to the design sizes,
    // which are in pixels too.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}
}  // namespace

// FormWindow receives form_ before that member is constructed, so the base constructor may keep
// the reference but not use the form. splash_ and host_ are declared before form_ because building
// the form needs the host. Without a splash window the form gets a null pointer.
AboutWindow::AboutWindow(WindowContext& c)
    : FormWindow(form_, c.run, c.parent,
                 Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowCloseButtonHint,
                 "AboutForm"),
      splash_(c.splash),
      host_([this] { return boxOwner(); }),
      form_(host_, c.app, c.facts, c.splash ? &c.splash->form() : nullptr) {
    TAboutForm& f = form_;
    // With the modality set here, a plain show blocks the program's other windows.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(TAboutForm::ClientWidth, TAboutForm::ClientHeight);
    setFont(textFont(12));

    auto* image = new QLabel(this);
    image->setObjectName("AboutImage1");
    image->setPixmap(QPixmap(QStringLiteral(":/pictures/about.png")));
    image->setAlignment(Qt::AlignCenter);
    place(image, f.AboutImage1);
    binder_.add([image, &f] { Binder::pushCommon(image, f.AboutImage1); });

    auto label = [this](TCaptioned& c, const char* name) {
        QLabel* w = ui_.label(c, name);
        w->setParent(this);
        // By default a QLabel guesses the format and would render a caption that looks like markup
        // as rich text.
        w->setTextFormat(Qt::PlainText);
        place(w, c);
        return w;
    };
    label(QV_NAMED(f, AboutLabel1))->setFont(textFont(13, true));
    label(QV_NAMED(f, AboutLabel2))->setFont(textFont(28, true));
    label(QV_NAMED(f, AboutLabel3));
    QLabel* link = label(QV_NAMED(f, AboutLabel7));
    QFont linkFont = textFont(12, true);
    linkFont.setItalic(true);
    linkFont.setUnderline(true);
    link->setFont(linkFont);
    link->setStyleSheet(QStringLiteral("color: blue;"));
    link->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter() picks up the mouse on the link.
    link->installEventFilter(this);
    link_ = link;
    label(QV_NAMED(f, AboutLabel8));
    label(QV_NAMED(f, AboutLabel9));
    label(QV_NAMED(f, Label1));

    for (auto [bevel, name] : {std::pair{&f.Bevel1, "Bevel1"}, std::pair{&f.Bevel2, "Bevel2"},
                               std::pair{&f.Bevel3, "Bevel3"}}) {
        auto* line = new QFrame(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        place(line, *bevel);
        // The captured bevel is a pointer into form_, so the push stays valid after the loop.
        binder_.add([line, bevel] { Binder::pushCommon(line, *bevel); });
    }

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName("Memo1");
    memo->setFont(textFont(11));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);  // the notes come as lines
    place(memo, f.Memo1);
    binder_.add([memo, &f] {
        Binder::pushCommon(memo, f.Memo1);
        QStringList lines;
        for (const std::string& l : f.Memo1.Lines) lines << QString::fromStdString(l);
        const QString text = lines.join(QLatin1Char('\n'));
        // setPlainText moves the view back to the start, so unchanged notes are left alone and the
        // reader keeps the place.
        if (memo->toPlainText() != text) memo->setPlainText(text);
        memo->setReadOnly(f.Memo1.ReadOnly);
        memo->setVerticalScrollBarPolicy(f.Memo1.VerticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    });

    QPushButton* ok = ui_.button(QV_NAMED(f, AboutBitBtn1), FormUi::on(f, &TAboutForm::AboutBitBtn1Click));
    ok->setParent(this);
    ok->setDefault(true);
    place(ok, f.AboutBitBtn1);
}

// Asked through host_'s lambda, not fixed at construction: while FormCreate runs this window is
// still hidden, so a visible splash window is chosen.
QWidget* AboutWindow::boxOwner() {
    if (isVisible()) return this;
    if (splash_ && splash_->isVisible()) return splash_;
    return parentWidget();
}

std::unique_ptr<ProgramWindow> AboutWindow::open(WindowContext& c) {
    // It gathers the system lines once, now, and hands the splash window its line.
    return makeWindow<AboutWindow>(c, [&c](TAboutForm& f) {
        f.FormCreate();
        // A borrowed pointer: the form is a member of the window and goes with it.
        c.main.AboutForm = &f;
    });
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == link_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        ui_.run([this] { form_.AboutLabel7Click(); });
        // The release ends here and does not reach the label; other events and buttons pass on.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qv
