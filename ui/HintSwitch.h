#pragma once
// "Show hints" for every window of the program. With it off no hint tool tip
// shows anywhere; a tool tip that shows the whole of a cut text is not a hint
// and shows either way, as do a grid's cell texts.

#include <QObject>
#include <functional>

class QWidget;

namespace qv {

// Where the switch is read; the main window gives its form's flag.
void setHintsShown(std::function<bool()> on);
bool hintsShown();

// Marks a widget's tool tip as the whole of the text it shows cut (or not).
void markWholeTextTip(QWidget* w, bool whole);
// Whether w's tool tip, if any, shows now whatever the switch says.
bool showsTipWithoutHints(const QWidget* w);

// Installed on the application: stops the tool tip events of hints while the switch is off.
class HintGate : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace qv
