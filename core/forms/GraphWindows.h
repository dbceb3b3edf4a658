#pragma once
// The graph page and the windows it opens: the graph help, the graph options
// (whose apply runs before every drawing) and the more-graphs dialog.

namespace qv {

class TMainForm;
class THelpGraphForm;
class TGraphOptionsForm;
class TMoreGraphForm;

// Any window may be null (not made): its button stays disabled.
void connectGraphWindows(TMainForm& main, THelpGraphForm* help, TGraphOptionsForm* graphOptions,
                         TMoreGraphForm* moreGraphs);

}  // namespace qv
