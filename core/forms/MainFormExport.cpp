// File > Export of the main window.

#include "forms/ExportAction.h"
#include "forms/MainForm.h"
#include "forms/WaitForm.h"

namespace qv {

namespace {
// The wait window stands over the main window while the rows are written, so
// that the grids cannot change under the export, and its Stop ends it.
void exportWith(TMainForm& form, ExportItem item) {
    if (!form.Exporter) return;
    if (form.WaitForm) form.WaitForm->Show();
    ExportToSpreadsheet(form, item, *form.Exporter);
    if (form.WaitForm) form.WaitForm->Hide();
}
}  // namespace

void TMainForm::Im1Click() { exportWith(*this, ExportItem::General); }
void TMainForm::im2Click() { exportWith(*this, ExportItem::Divizors); }
void TMainForm::im3Click() { exportWith(*this, ExportItem::Simple); }

}  // namespace qv
