// The page of the least common multiple, the greatest common divisor and the
// prime factorisation.

#include <cstdint>
#include <functional>
#include <string>

#include "forms/pages/MnPage.h"
#include "base/DecimalText.h"
#include "base/Failure.h"
#include "base/WorkerThreads.h"
#include "forms/LongLoop.h"
#include "forms/WaitForm.h"
#include "i18n/FailureText.h"
#include "math/BigInteger.h"
#include "math/Factorize.h"
#include "math/FactorizeWhole.h"

namespace qv {

namespace {
// An empty or malformed field is not caught by the page: the generic report
// of unexpected failures shows this message.
BigInteger wholeOf(const TEdit& field) {
    std::optional<BigInteger> v = BigInteger::parse(field.Text);
    if (!v) throw Failure(FailureKind::NotAnInteger, field.Text);
    const std::size_t digits = field.Text.size() - (field.Text[0] == '-' || field.Text[0] == '+' ? 1 : 0);
    if (digits > TMnPage::MaxDigits) throw Failure(FailureKind::IntegerTooLong, std::to_string(TMnPage::MaxDigits));
    return std::move(*v);
}

// Both two-number calculators: equal values show the first field as typed,
// otherwise the panel shows what compute gives.
template <class Compute>
std::string twoNumbers(const TEdit& first, const TEdit& second, Compute compute) {
    const BigInteger a = wholeOf(first), b = wholeOf(second);
    return a == b ? first.Text : compute(a, b).toString();
}

void appendFactor(std::string& caption, const std::string& factor) { caption.append(factor).append(" * "); }
}  // namespace

void TMnPage::MnBitBtn1Click() {
    showResult(MnPanel1, twoNumbers(MnEdit1, MnEdit2, [](const BigInteger& a, const BigInteger& b) { return lcm(a, b); }));
}

void TMnPage::MnBitBtn2Click() {
    showResult(MnPanel2, twoNumbers(MnEdit3, MnEdit4, [](const BigInteger& a, const BigInteger& b) { return gcd(a, b); }));
}

void TMnPage::MnBitBtn3Click() {
    const BigInteger n = wholeOf(MnEdit5);
    if (n == BigInteger(0) || n == BigInteger(1)) {
        showResult(MnPanel3, app_.Lang.Text("dont"));
        return;
    }
    // A negative number is written as -1 times the factors of its magnitude.
    std::string caption = MnEdit5.Text + " = ";
    if (n.sign() < 0) caption += "-1 * ";
    const BigInteger m = n.abs();
    if (m.bits() <= 32) {
        std::uint32_t factors[32];
        const int count = primeFactors(static_cast<std::uint32_t>(m.toUnsigned64()), factors);
        for (int i = 0; i < count; ++i) appendFactor(caption, std::to_string(factors[i]));
    } else {
        const FactorOutcome found = factorUnderWaitWindow(m);
        for (const BigInteger& p : found.primes) appendFactor(caption, p.toString());
        const std::string mark = textOr(app_.Lang, "FactorUnfactored", "(not factored)");
        for (const BigInteger& r : found.unfactored) appendFactor(caption, r.toString() + " " + mark);
        if (found.stopped) StatusBar1.Panels[0] = textOr(app_.Lang, "FactorStopped", "Stopped: the rest is not factored");
    }
    // Drop the blank and the star of the last " * ", keeping its final blank.
    if (caption.size() >= 3) caption.erase(caption.size() - 3, 2);
    showResult(MnPanel3, std::move(caption));
}

// Most numbers are done at once; one that takes longer than a moment gets the
// wait window, whose Stop ends the work and keeps what was found.
FactorOutcome TMnPage::factorUnderWaitWindow(const BigInteger& n) {
    const std::int64_t started = host_.nowMs();
    bool waiting = false;
    LongLoop loop(host_, app_, StatusBar1);
    app_.StopFlag = false;
    const std::string working = textOr(app_.Lang, "FactorWorking", "Factorising...");
    const std::function<bool()> keepGoing = [&] {
        if (!waiting && host_.nowMs() - started >= MomentMs) {
            waiting = true;
            if (WaitForm) WaitForm->Show();
            app_.StopFlag = false;
        }
        if (waiting) loop.interval([&] { return working; });
        return !app_.StopFlag;
    };
    const unsigned threads = app_.FactorThreads ? app_.FactorThreads : workerThreads(app_.Settings.integer(Setting::Threads));
    FactorOutcome found = factorWhole(n, app_.Factorer, keepGoing, threads);
    if (waiting) {
        if (WaitForm) WaitForm->Hide();
        StatusBar1.Panels[0].clear();
    }
    app_.StopFlag = false;
    return found;
}

void TMnPage::MnEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { MnBitBtn1Click(); });
}

void TMnPage::MnEdit3KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { MnBitBtn2Click(); });
}

void TMnPage::MnEdit5KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { MnBitBtn3Click(); });
}

void TMnPage::applyCaptions(const Language& L) {
    QV_CAPTION(L, MnPage);
    QV_CAPTION(L, MnBitBtn1);
    QV_CAPTION(L, MnBitBtn2);
    QV_CAPTION(L, MnBitBtn3);
    QV_CAPTION(L, MnGroupBox1);
    QV_CAPTION(L, MnGroupBox2);
    QV_CAPTION(L, MnGroupBox3);
}

}  // namespace qv
