#include "forms/GraphWindows.h"

#include <exception>

#include "forms/GraphOptionsForm.h"
#include "forms/HelpGraphForm.h"
#include "forms/MainForm.h"
#include "forms/MoreGraphForm.h"
#include "i18n/FailureText.h"

namespace qv {

void connectGraphWindows(TMainForm& main, THelpGraphForm* help, TGraphOptionsForm* graphOptions,
                         TMoreGraphForm* moreGraphs) {
    if (help) {
        main.ShowGraphHelp = [help, &main](bool modal) {
            if (modal) {
                help->Show(true);
                return;
            }
            // The help that opens by itself on the first visit of the page was
            // asked for by no one: a file that does not read is said in the
            // window's own text rather than in a box over the page.
            try {
                help->Show(false);
            } catch (const Failure& f) {
                help->HelpGraphMemo1.Lines = {failureText(main.app().Lang, f)};
            } catch (const std::exception&) {
            }
        };
        main.GraphBitBtn2.Enabled = true;
    }
    if (graphOptions) {
        main.ApplyGraphOptions = [graphOptions] { graphOptions->OptBitBtn1Click(); };
        main.ShowGraphOptions = [graphOptions] { graphOptions->ShowModal(); };
        main.GraphBitBtn3.Enabled = true;
    }
    if (moreGraphs) {
        main.ShowMoreGraphs = [moreGraphs] { moreGraphs->ShowModal(); };
        main.GraphBitBtn4.Enabled = true;
    }
}

}  // namespace qv
