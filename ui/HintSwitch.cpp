/*
 * Filters the tool tip events of the application through one shared switch function, asked anew
 * for each such event. An event passes when hints are on or the widget's tip counts as its own
 * text; otherwise it is swallowed.
 */
#include "HintSwitch.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QVariant>
#include <QWidget>

#include "Binder.h"

namespace qv {

namespace {
std::function<bool()>& hintsSwitch() {
    static std::function<bool()> on;
    return on;
}
constexpr const char* WholeTextTip = "quorvantaWholeTextTip";
}  // namespace

void setHintsShown(std::function<bool()> on) { hintsSwitch() = std::move(on); }
// With no function set, hints count as shown, so setting nullptr leaves the gate open.
bool hintsShown() { return !hintsSwitch() || hintsSwitch()(); }

void markWholeTextTip(QWidget* w, bool whole) {
    if (w->property(WholeTextTip).toBool() != whole) w->setProperty(WholeTextTip, whole);
}

bool showsTipWithoutHints(const QWidget* w) {
    if (w->property(WholeTextTip).toBool()) return true;
    if (auto* panel = dynamic_cast<const ResultPanel*>(w)) return panel->elided();
    // A grid's cells show their own text; the grid's hint reaches the view itself.
    auto* view = qobject_cast<const QAbstractItemView*>(w->parentWidget());
    return view && view->viewport() == w;
}

bool HintGate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || hintsShown()) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // True ends the event here; objects that are not widgets pass.
    return w && !showsTipWithoutHints(w);
}

}  // namespace qv
