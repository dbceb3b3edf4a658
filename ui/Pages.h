#pragma once
// Builders of the main window's tab pages.

class QWidget;

namespace qv {
class FormUi;
class TMainForm;

QWidget* buildGraphPage(FormUi& ui, TMainForm& f);
QWidget* buildGeneralPage(FormUi& ui, TMainForm& f);
QWidget* buildSystemPage(FormUi& ui, TMainForm& f);
QWidget* buildDivizorsPage(FormUi& ui, TMainForm& f);
QWidget* buildSimplePage(FormUi& ui, TMainForm& f);
QWidget* buildXPage(FormUi& ui, TMainForm& f);
QWidget* buildMnPage(FormUi& ui, TMainForm& f);
}  // namespace qv
