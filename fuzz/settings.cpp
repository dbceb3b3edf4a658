// Settings files and stored values of any content: a file either parses or
// is refused, what is written from a parsed file parses again to the same
// text, and a stored integer reads or is refused.

#include <cstdlib>

#include "FuzzInput.h"
#include "settings/IniFormat.h"
#include "settings/SettingsValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::Input in(data, size);
    const std::string text = in.rest();
    (void)qv::readStoredInteger(text);
    std::string problem;
    auto document = qv::parseIni(text, &problem);
    if (!document) return 0;
    const std::string written = qv::serialiseIni(*document);
    auto again = qv::parseIni(written, &problem);
    if (!again) std::abort();
    if (qv::serialiseIni(*again) != written) std::abort();
    return 0;
}
