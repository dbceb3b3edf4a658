#pragma once
// A host for window tests: records every box and beep, answers boxes from a script.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/Host.h"

namespace qv::test {

// What the user picks in a save dialog: a name and a filter (from 1).
struct SaveAnswer {
    std::string fileName;
    int filterIndex = 1;
};

struct Box {
    std::string text, caption;
    MsgIcon icon;
};

class ScriptedHost : public Host {
public:
    std::vector<Box> boxes;
    std::deque<MsgResult> answers;
    int beeps = 0;
    int pumps = 0;
    std::vector<std::string> opened;
    bool calculatorStarted = false;
    bool desktopOpens = true;     // false: no launcher on this desktop
    bool calculatorFound = true;  // false: no calculator on PATH
    bool closed = false;
    std::int64_t clock = 0;
    int charWidth = 7;  // every character measures this many pixels
    std::function<void()> onPump;  // what the user does while events are processed
    std::function<void()> onNow;   // runs before each clock reading
    std::function<void()> onBox;   // runs as each box is shown, before it is answered
    // The main window on a scripted desktop: where it is, and the screens.
    WindowPlacement placement{WindowShow::Normal, 0, 0, 561, 432};
    int placements = 0;  // how often the window was put somewhere
    std::vector<ScreenRect> screenRects{{0, 0, 1280, 1024}};
    // Save dialogs: the state each one opened with, and the answers in turn
    // (nothing, or no answer left: Cancel).
    std::vector<SaveDialogState> saveDialogs;
    std::deque<std::optional<SaveAnswer>> saveAnswers;

    MsgResult messageBox(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons) override {
        boxes.push_back({text, caption, icon});
        if (onBox) onBox();
        if (answers.empty()) return MsgResult::Ok;
        MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    void beep() override { ++beeps; }
    void processEvents() override {
        ++pumps;
        if (onPump) onPump();
    }
    int textWidth(const std::string& text, const FontSpec&) override { return charWidth * static_cast<int>(text.size()); }
    // true: the host vouches that widths are the sums of charWidth a character,
    // as a desktop font of fixed advances does.
    bool advancesKnown = false;
    std::optional<TextAdvances> textAdvances(const FontSpec&, std::string_view chars) override {
        if (!advancesKnown) return std::nullopt;
        TextAdvances t;
        for (char c : chars) t.units[static_cast<unsigned char>(c)] = charWidth * 64;
        return t;
    }
    bool openWithDesktop(const std::string& p) override {
        if (!desktopOpens) return false;
        opened.push_back(p);
        return true;
    }
    bool startCalculator() override {
        calculatorStarted = calculatorFound;
        return calculatorFound;
    }
    bool saveFileName(SaveDialogState& d) override {
        saveDialogs.push_back(d);
        if (saveAnswers.empty()) return false;
        std::optional<SaveAnswer> a = saveAnswers.front();
        saveAnswers.pop_front();
        if (!a) return false;
        d.FileName = a->fileName;
        d.FilterIndex = a->filterIndex;
        return true;
    }
    void closeMainWindow() override { closed = true; }
    std::int64_t nowMs() override {
        if (onNow) onNow();
        return clock;
    }
    WindowPlacement mainWindowPlacement() override { return placement; }
    void setMainWindowPlacement(const WindowPlacement& p) override {
        placement = p;
        ++placements;
    }
    std::vector<ScreenRect> screens() override { return screenRects; }
};

}  // namespace qv::test
