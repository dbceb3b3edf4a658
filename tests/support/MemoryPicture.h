#pragma once
// The graph page's picture kept in memory: what was drawn (on a recording
// canvas), which columns were finished, how often it was repainted whole,
// and what was saved, copied and printed; a save can be told to fail.

#include <string>
#include <vector>

#include "RecordingCanvas.h"
#include "forms/pages/GraphPage.h"

namespace qv::test {

class MemoryPicture : public GraphPicture {
public:
    RecordingCanvas canvas_;
    std::vector<int> columns;
    int repaints = 0;
    struct Saved {
        std::string file;
        Format format;
    };
    std::vector<Saved> saved;
    std::string failWith;  // a reason: the save fails
    int copies = 0, prints = 0;
    std::vector<std::string> texts;  // copied as text

    Canvas& canvas() override { return canvas_; }
    void columnDrawn(int c) override { columns.push_back(c); }
    void redraw() override { ++repaints; }
    bool save(const std::string& file, Format format, std::string& reason) override {
        if (!failWith.empty()) {
            reason = failWith;
            return false;
        }
        saved.push_back({file, format});
        return true;
    }
    void copy() override { ++copies; }
    void copyText(const std::string& text) override { texts.push_back(text); }
    void print() override { ++prints; }
};

}  // namespace qv::test
