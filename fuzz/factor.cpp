// What factor does with each number, on any text: the page's factorisation
// either refuses with the toolkit's failure or shows "text = p * q * ... "
// whose primes (and rests marked as not factored) multiply back to the
// number. The first line is the text typed; when more lines follow, the
// number typed is instead the product of those of them that are numbers of
// up to 20 digits, so that the sieve sees composites with several factors.

#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "QuietHost.h"
#include "forms/MainForm.h"
#include "math/BigInteger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qv::fuzz::QuietHost host;
    static qv::AppState app;
    static qv::TMainForm form{host, app};
    qv::fuzz::Input in(data, size);
    std::string text = in.field();
    bool product = false;
    qv::BigInteger made(1);
    const std::string more = in.rest();
    for (std::size_t at = 0; at < more.size();) {
        std::size_t end = more.find('\n', at);
        if (end == std::string::npos) end = more.size();
        const std::string f = more.substr(at, end - at);
        at = end + 1;
        auto v = qv::BigInteger::parse(f);
        if (v && v->sign() > 0 && f.size() <= 20) {
            made = made * *v;
            product = true;
        }
    }
    if (product) text = made.toString();
    // The own stages take milliseconds up to about 40 digits; beyond, rho
    // alone runs long on a fuzzer's budget.
    if (text.size() > 42) return 0;

    form.MnEdit5.Text = text;
    const std::string before = form.MnPanel3.Caption;
    try {
        form.MnBitBtn3Click();
    } catch (const std::exception&) {
        if (form.MnPanel3.Caption != before) std::abort();  // a refusal leaves the panel as it was
        return 0;
    }
    const std::string caption = form.MnPanel3.Caption;
    const auto n = qv::BigInteger::parse(text);
    if (!n) std::abort();  // a text that is no number must be refused
    if (*n == qv::BigInteger(0) || *n == qv::BigInteger(1)) return 0;
    const std::string head = text + " = ";
    if (caption.compare(0, head.size(), head) != 0 || caption.back() != ' ') std::abort();
    std::string list = caption.substr(head.size(), caption.size() - head.size() - 1);
    qv::BigInteger all(1);
    const std::string rest = " (not factored)";
    for (std::size_t at = 0; at <= list.size();) {
        std::size_t end = list.find(" * ", at);
        if (end == std::string::npos) end = list.size();
        std::string item = list.substr(at, end - at);
        const bool unfactored = item.size() > rest.size() && item.compare(item.size() - rest.size(), rest.size(), rest) == 0;
        if (unfactored) item.erase(item.size() - rest.size());
        const auto f = qv::BigInteger::parse(item);
        if (!f) std::abort();
        if (!unfactored && *f != qv::BigInteger(-1) && !f->probablePrime()) std::abort();
        if (unfactored && f->probablePrime()) std::abort();
        all = all * *f;
        at = end + 3;
    }
    if (!(all == *n)) std::abort();
    return 0;
}
