/*
 * Carries out the core's requests to the desktop with Qt: message and save dialogs, font
 * measurement, opening files and links, starting a calculator and reading the screens. Dialogs ask
 * owner_ for their parent at the moment they open, so it may change or be absent. Requests about
 * the main window go through callbacks that may be unset; they then do nothing, or yield a default
 * placement. Measured advances are kept in advances_ for the life of the host.
 */
#include "QtHost.h"

#include "DesktopOpener.h"

#include "FontAdvances.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include "forms/DesktopCalculators.h"

namespace qv {

namespace {
// The size is given in pixels, not points, so the measured widths do not depend on the screen's
// DPI setting.
QFont qfont(const FontSpec& font) {
    QFont f(QString::fromStdString(font.Family));
    f.setPixelSize(font.PixelSize);
    f.setBold(font.Bold);
    return f;
}
}  // namespace

// Fonts need a running QGuiApplication. Without one the early measurement is skipped, and the
// first textAdvances() call does the work.
QtHost::QtHost(std::function<QWidget*()> owner) : owner_(std::move(owner)) {
    // nowMs() counts from this moment, so times from two different hosts cannot be compared.
    clock_.start();
    // The divisors grid measures its lists in its font: check the sums for it now.
    if (QGuiApplication::instance()) textAdvances(FontSpec{}, "0123456789, ");
}

MsgResult QtHost::messageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                             MsgButtons buttons) {
    QMessageBox box(owner_ ? owner_() : nullptr);
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(text));
    box.setIcon(icon == MsgIcon::Error ? QMessageBox::Critical
                : icon == MsgIcon::Question ? QMessageBox::Question
                                             : QMessageBox::Information);
    if (buttons == MsgButtons::YesNoCancel)
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    else
        box.setStandardButtons(QMessageBox::Ok);
    // Escape or the close button gives Cancel in a box that has that button. The default case
    // covers the box with OK alone.
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    default: return MsgResult::Ok;
    }
}

void QtHost::beep() { QApplication::beep(); }

// The callback comes first, so the control state it brings to the widgets can be painted in this
// same pass. User input is processed too, so other handlers may run before this call returns.
void QtHost::processEvents() {
    if (afterEvents) afterEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int QtHost::textWidth(const std::string& text, const FontSpec& font) {
    return QFontMetrics(qfont(font)).horizontalAdvance(QString::fromStdString(text));
}

std::optional<TextAdvances> QtHost::textAdvances(const FontSpec& font, std::string_view chars) {
    // The characters are part of the key: the same font with another set is measured anew. They
    // are copied into a string because the view may not outlive the call.
    auto key = std::make_tuple(font.Family, font.PixelSize, font.Bold, std::string(chars));
    auto it = advances_.find(key);
    // An empty result is stored like any other, so a font that gave none is not measured again.
    if (it == advances_.end()) it = advances_.emplace(std::move(key), measureAdvances(qfont(font), chars)).first;
    return it->second;
}

// Files and web links through xdg-mime and xdg-open: Qt's openUrl reports
// success as soon as xdg-open starts, also where no program takes the file.
// The mail link, whose failure is not reported, stays with Qt's own handlers.
bool QtHost::openWithDesktop(const std::string& pathOrUrl) {
    if (pathOrUrl.rfind("mailto:", 0) == 0) return QDesktopServices::openUrl(QUrl(QString::fromStdString(pathOrUrl)));
    std::string reason;
    return openOnDesktop(pathOrUrl, reason);
}

bool QtHost::startCalculator() {
    // The first name in the list that is found as an executable decides: if it fails to start, the
    // result is false and later names are not tried.
    for (const char* name : DesktopCalculators) {
        QString exe = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!exe.isEmpty()) return QProcess::startDetached(exe, {});
    }
    return false;
}

// "Name (patterns)|patterns|..." as the window logic writes filters, turned
// into Qt's name filters, which take their patterns from the parentheses.
static QStringList nameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList out;
    // Takes label and pattern in pairs: "Text (*.txt)|*.txt|All|*" gives "Text (*.txt)" and "All
    // (*)". A last label without a pattern is dropped, and an empty filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        out << (name.contains(QLatin1Char('(')) ? name : name + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')'));
    }
    return out;
}

bool QtHost::saveFileName(SaveDialogState& d) {
    QFileDialog dialog(owner_ ? owner_() : nullptr, QString::fromStdString(d.Title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The window adds the ending itself and writes under the name it gives.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt's own dialog, whose words can be set: those of the program's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // An empty text leaves Qt's own label in place.
    for (auto [label, text] : {std::pair{QFileDialog::LookIn, &d.Texts.LookIn},
                               std::pair{QFileDialog::FileName, &d.Texts.FileName},
                               std::pair{QFileDialog::FileType, &d.Texts.FileType},
                               std::pair{QFileDialog::Accept, &d.Texts.Accept},
                               std::pair{QFileDialog::Reject, &d.Texts.Reject}})
        if (!text->empty()) dialog.setLabelText(label, QString::fromStdString(*text));
    const QStringList filters = nameFilters(d.Filter);
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1, so 2 selects filters[1]. A value outside the list leaves the
    // dialog's own choice.
    if (d.FilterIndex >= 1 && d.FilterIndex <= filters.size()) dialog.selectNameFilter(filters[d.FilterIndex - 1]);
    if (!d.FileName.empty()) dialog.selectFile(QString::fromStdString(d.FileName));
    // A cancelled dialog returns before anything is written to d, so the caller's state is
    // unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    d.FileName = dialog.selectedFiles().first().toStdString();
    // The filter is found again by its text, so of two identical entries the first is reported. If
    // none matches, the old index stays.
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    if (index >= 0) d.FilterIndex = static_cast<int>(index) + 1;
    return true;
}

void QtHost::closeMainWindow() {
    if (onCloseMainWindow) onCloseMainWindow();
}

}  // namespace qv

namespace qv {

WindowPlacement QtHost::mainWindowPlacement() { return onPlacement ? onPlacement() : WindowPlacement{}; }

void QtHost::setMainWindowPlacement(const WindowPlacement& placement) {
    if (onPlace) onPlace(placement);
}

std::vector<ScreenRect> QtHost::screens() {
    std::vector<ScreenRect> out;
    auto add = [&out](const QScreen* s) {
        const QRect r = s->availableGeometry();
        out.push_back(ScreenRect{r.x(), r.y(), r.width(), r.height()});
    };
    // The primary screen goes first, whatever its place in Qt's list, and is skipped in the loop
    // so that it appears once. Without a primary screen the list is simply taken in Qt's order.
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) add(primary);
    for (const QScreen* s : QGuiApplication::screens())
        if (s != primary) add(s);
    return out;
}

}  // namespace qv
