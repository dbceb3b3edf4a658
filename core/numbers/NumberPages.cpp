#include "app/MainForm.h"

// The number-analysis pages are not built yet; their buttons stay disabled.
namespace qv {
void TMainForm::GeneralBitBtn1Click() {}
void TMainForm::DivBitBtn1Click() {}
void TMainForm::DivBitBtn2Click() {}
void TMainForm::SimpleBitBtn1Click() {}
void TMainForm::SimpleBitBtn2Click() {}
void TMainForm::XBitBtn1Click() {}
void TMainForm::XBitBtn2Click() {}
void TMainForm::MnBitBtn1Click() {}
void TMainForm::MnBitBtn2Click() {}
void TMainForm::MnBitBtn3Click() {}
}  // namespace qv
