#pragma once
namespace qv {
// The decimal separator of the user's locale ("," or "."), read from the
// environment's locale settings; anything else counts as ".".
char localeDecimalSeparator();
}  // namespace qv
