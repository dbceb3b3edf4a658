// Equation-set files of any content: each reads as a set, as missing or as
// malformed with a reason, never a crash; a set read whole has its bounds as
// numbers.

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzInput.h"
#include "graph/EquationSetFile.h"

namespace {
// The one file each input is written to, removed when the run ends.
struct TempFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qv-fuzz-set-" + std::to_string(getpid()) + ".qv2");
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempFile temp;
    const std::filesystem::path& file = temp.path;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (char sep : {',', '.'}) {
        qv::EquationSetRead r = qv::readEquationSet(file, sep);
        if (r.status == qv::EquationSetRead::Malformed && r.problem.empty()) std::abort();
        if (r.status == qv::EquationSetRead::Ok)
            for (const auto& e : r.entries)
                if (!std::isfinite(e.FromX) || !std::isfinite(e.ToX)) std::abort();
    }
    return 0;
}
