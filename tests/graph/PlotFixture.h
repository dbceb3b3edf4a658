#pragma once
// A picture of 640 x 480 as a first start draws it, on a recording canvas,
// with a host that records every box and every column.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TempHome.h"
#include "RecordingCanvas.h"
#include "graph/BuildGraph.h"

namespace qv::test {

constexpr Color Blue = 0x0000FF, White = 0xFFFFFF, Green = 0x008000, Black = 0x000000, Silver = 0xC0C0C0;

class RecordingHost : public GraphHost {
public:
    std::vector<GraphBox> boxes;
    std::vector<GraphMessage> messages;  // the boxes with their details
    std::vector<std::string> taken;  // the value each box names, empty for most
    std::vector<int> percents;
    int lastColumn = -1;
    int beforeColumnsCalls = 0;
    int stopAfterColumn = -1;  // stop once this column is done

    void showBox(const GraphMessage& m) override {
        boxes.push_back(m.box);
        messages.push_back(m);
        taken.push_back(m.taken);
    }
    void beforeColumns() override { ++beforeColumnsCalls; }
    void columnDone(int column, int percent) override {
        lastColumn = column;
        percents.push_back(percent);
    }
    bool stopRequested() override { return stopAfterColumn >= 0 && lastColumn >= stopAfterColumn; }
};

class PlotTest : public ::testing::Test {
protected:
    TempHome home;
    TMainGraph graph;
    RecordingCanvas canvas;
    RecordingHost host;
    GraphInputs in = startingInputs();

    static GraphInputs startingInputs() {
        GraphInputs in;
        in.Width = 640;
        in.Height = 480;
        in.StepText = "0,05";
        in.StepLineText = "1";
        in.CenterXText = "0";
        in.CenterYText = "0";
        in.Lines = true;
        in.Slots[0] = {true, "x", Blue, White, true};
        in.Slots[1] = {false, "-x", Green, White, true};
        in.Foreground = Black;
        in.Background = Silver;
        in.IsVisOpt = true;
        in.IndexVis = 1;
        return in;
    }

    GraphResult build() {
        canvas = RecordingCanvas();
        host.boxes.clear();
        host.taken.clear();
        host.percents.clear();
        host.lastColumn = -1;
        GraphEnvironment env;
        env.DecimalSeparator = ',';
        env.HomeFolder = home.path();
        return BuildGraph(graph, in, canvas, host, env);
    }

    // Columns that hold a pixel of colour c in row y of the picture.
    std::set<int> columnsIn(Color c, int y) const {
        std::set<int> out;
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at(x, y) == c) out.insert(x);
        return out;
    }
    // Columns touched by any call drawn in colour c.
    std::set<int> columnsDrawn(Color c) const {
        std::set<int> out;
        for (const DrawnLine& l : canvas.linesIn(c))
            for (int x = std::min(l.x1, l.x2); x <= std::max(l.x1, l.x2); ++x) out.insert(x);
        for (const DrawnPixel& p : canvas.pixelsIn(c)) out.insert(p.x);
        return out;
    }
    // Lines of colour c that run through the whole height of the picture.
    int fullHeightLines(Color c) const {
        int n = 0;
        for (const DrawnLine& l : canvas.linesIn(c))
            if (std::min(l.y1, l.y2) <= 0 && std::max(l.y1, l.y2) >= canvas.height() - 1) ++n;
        return n;
    }
};

}  // namespace qv::test
