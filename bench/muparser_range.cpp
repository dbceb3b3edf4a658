// The peer of `quorvanta-cli eval F --x-range FROM TO STEP`: the same x values
// (x_k = FROM + k STEP in long double while x_k <= TO + STEP 1e-9), the formula
// evaluated by muparser in double, each line printed with printf into a 1 MiB
// buffer.
//     muparser_range FORMULA FROM TO STEP
#include <cstdio>
#include <cstdlib>
#include <muParser.h>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: muparser_range FORMULA FROM TO STEP\n");
        return 2;
    }
    static char buffer[1 << 20];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const long double from = std::strtold(argv[2], nullptr), to = std::strtold(argv[3], nullptr),
                      step = std::strtold(argv[4], nullptr);
    double x = 0;
    try {
        mu::Parser parser;
        parser.DefineVar("x", &x);
        parser.SetExpr(argv[1]);
        const long double last = to + step * 1e-9L;
        for (long long k = 0;; ++k) {
            const long double xk = from + static_cast<long double>(k) * step;
            if (!(xk <= last)) break;
            x = static_cast<double>(xk);
            std::printf("%.15Lg\t%.15g\n", xk, parser.Eval());
        }
    } catch (const mu::Parser::exception_type& e) {
        std::fprintf(stderr, "muparser_range: %s\n", e.GetMsg().c_str());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
