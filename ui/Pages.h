#pragma once
// Builders of the main window's tab pages.

class QWidget;

namespace qv {
class FormUi;

QWidget* buildGraphPage(FormUi& ui);
QWidget* buildGeneralPage(FormUi& ui);
QWidget* buildSystemPage(FormUi& ui);
QWidget* buildDivizorsPage(FormUi& ui);
QWidget* buildSimplePage(FormUi& ui);
QWidget* buildXPage(FormUi& ui);
QWidget* buildMnPage(FormUi& ui);
}  // namespace qv
