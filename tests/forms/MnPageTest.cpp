/*
 * Checks the 32-bit arithmetic helpers directly, then the number page through its fields, buttons
 * and result panels. A page test types into the edits, calls the click handler and reads the
 * caption; refused input must throw and leave the old caption. For large numbers the page splits
 * off the factors it finds itself and passes the rest to app.Factorer, played here by a fake with
 * a preset answer. Scripted clock and pump hooks let the wait window and Stop be tested without
 * real delays.
 */
#include <stdexcept>

#include "NumberPagesFixture.h"
#include "base/Failure.h"
#include "i18n/FailureText.h"
#include "math/BigInteger.h"
#include "math/Factorize.h"
#include "math/HardFactorer.h"

using namespace qv;

namespace {
// Only the first count entries of items belong to the result, so the comparison must stop there.
std::vector<std::int32_t> list(const TFactorList& f) { return {f.items.begin(), f.items.begin() + f.count}; }

// The loop as the page describes it, with no square-root bound.
std::vector<std::int32_t> plainFactorize(std::int32_t n) {
    std::vector<std::int32_t> out;
    std::int64_t m = n, d = 2;
    // The body runs once even for n below 2, and Factorize has to match that: 0 and -4 give {2}, 1
    // and -3 give an empty list. The page deals with signs, 0 and 1 separately.
    do {
        // d moves on only when it no longer divides m, so each divisor found is prime. For 12: 2
        // leaves 6, 2 leaves 3, d becomes 3, 3 leaves 1, and 1 < 3 ends the loop.
        if (m % d == 0) {
            out.push_back(static_cast<std::int32_t>(d));
            m /= d;
        } else {
            ++d;
        }
    } while (m >= d);
    return out;
}
using MnPage = test::NumberPages;
}  // namespace

TEST(Factorize, SameListsAsThePlainLoop) {
    for (std::int32_t n = -50; n <= 20000; ++n) ASSERT_EQ(list(Factorize(n)), plainFactorize(n)) << n;
    for (std::int32_t n : {INT32_MIN, INT32_MIN + 1, 2147483646}) EXPECT_EQ(list(Factorize(n)), plainFactorize(n)) << n;
    // This prime is given as a literal because the plain loop would have to count d up to about
    // two billion to reach it.
    EXPECT_EQ(list(Factorize(2147483647)), std::vector<std::int32_t>{2147483647});
    // 2^30 gives the longest list of any positive 32-bit number, since 2^31 no longer fits.
    EXPECT_EQ(Factorize(1073741824).count, 30);
}

TEST(FactorGcd, CommonFactorsAndZeroOperands) {
    EXPECT_EQ(FactorGcd(12, 18), 6);
    EXPECT_EQ(FactorGcd(-12, 18), 6);
    EXPECT_EQ(FactorGcd(1, 1000), 1);
    EXPECT_EQ(FactorGcd(2147483647, 2147483646), 1);
    // A zero operand yields the absolute value of the other one, and two zeros yield 0.
    EXPECT_EQ(FactorGcd(0, 7), 7);
    EXPECT_EQ(FactorGcd(-6, 0), 6);
    EXPECT_EQ(FactorGcd(0, 0), 0);
    // The absolute value of INT32_MIN is 2^31, one more than a 32-bit int holds, so the result
    // must be wider than the operands.
    EXPECT_EQ(FactorGcd(INT32_MIN, 0), 2147483648LL);
    // Neighbouring numbers share no factor, so the multiple is their full product, just under
    // 2^62.
    EXPECT_EQ(LeastCommonMultiple(2147483647, 2147483646), 2147483647LL * 2147483646LL);
}

// Each row names its pair of fields, its button and its panel; equal values
// show the first field as typed.
TEST_F(MnPage, LeastCommonMultipleAndGreatestCommonDivisor) {
    // Equality goes by value, so 007 and 7 count as equal. Signs are dropped from the result, and
    // 65536 * 65537 = 4295032832 shows that it may exceed 32 bits.
    struct Case {
        bool lcm;
        const char *a, *b, *shown;
    } cases[] = {
        {true, "4", "6", "12"},   {true, "2", "3", "6"},     {true, "1", "6", "6"},   {true, "8", "8", "8"},
        {true, "007", "7", "007"}, {true, "0", "5", "0"},    {true, "-4", "6", "12"},
        {true, "65536", "65537", "4295032832"},
        {false, "12", "18", "6"}, {false, "1", "1000", "1"}, {false, "7", "7", "7"},  {false, "07", "7", "07"},
        {false, "0", "12", "12"}, {false, "-12", "18", "6"},
    };
    for (const auto& c : cases) {
        (c.lcm ? form.MnEdit1 : form.MnEdit3).Text = c.a;
        (c.lcm ? form.MnEdit2 : form.MnEdit4).Text = c.b;
        c.lcm ? form.MnBitBtn1Click() : form.MnBitBtn2Click();
        EXPECT_EQ((c.lcm ? form.MnPanel1 : form.MnPanel2).Caption, c.shown) << (c.lcm ? "lcm " : "gcd ") << c.a << " " << c.b;
    }
}

TEST_F(MnPage, Factorisation) {
    // The left side repeats the text as typed, leading zeros included, while a minus sign becomes
    // a first factor of -1. The caption ends with a space after the last factor.
    struct Case {
        const char *n, *shown;
    } cases[] = {
        {"12", "12 = 2 * 2 * 3 "},
        {"7", "7 = 7 "},
        {"012", "012 = 2 * 2 * 3 "},
        {"2147483647", "2147483647 = 2147483647 "},
        {"-12", "-12 = -1 * 2 * 2 * 3 "},
        {"-1", "-1 = -1 "},
    };
    for (const auto& c : cases) {
        form.MnEdit5.Text = c.n;
        form.MnBitBtn3Click();
        EXPECT_EQ(form.MnPanel3.Caption, c.shown);
    }
    form.MnEdit5.Text = "1073741824";
    form.MnBitBtn3Click();
    std::string thirty = "1073741824 =";
    for (int i = 0; i < 30; ++i) thirty += " 2 *";
    // Drops the final asterisk but keeps the space before it, as the page does.
    thirty.pop_back();
    EXPECT_EQ(form.MnPanel3.Caption, thirty);
    // 0 and 1 have no prime factors to list, so the panel shows a text from the language instead.
    for (const char* n : {"0", "1"}) {
        form.MnEdit5.Text = n;
        form.MnBitBtn3Click();
        EXPECT_EQ(form.MnPanel3.Caption, text("dont"));
    }
}

TEST_F(MnPage, MalformedFieldsAreReportedAndThePanelKept) {
    // A marker value: the fields must be parsed before the panel is written, or a bad one would
    // destroy the last good result.
    form.MnPanel1.Caption = "kept";
    for (const char* bad : {"", "1,5", "abc", "12 3", "--4"}) {
        form.MnEdit1.Text = bad;
        form.MnEdit2.Text = "3";
        EXPECT_THROW(form.MnBitBtn1Click(), std::runtime_error) << bad;
        EXPECT_EQ(form.MnPanel1.Caption, "kept");
    }
    form.MnEdit5.Text = "";
    try {
        form.MnBitBtn3Click();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
}

namespace {
const std::string P127 = "170141183460469231731687303715884105727";  // 2^127 - 1, prime
const std::string P89 = "618970019642690137449562111";               // 2^89 - 1, prime

// The library's stage as the page sees it: finishes after some waits with a list.
struct FakeTask : HardFactorTask {
    // Counts wait calls, not time: 1 finishes on the first call, and 1 << 30 outlasts the test
    // unless the page gives up.
    int waits;
    std::vector<std::string> answer;
    FakeTask(int w, std::vector<std::string> a) : waits(w), answer(std::move(a)) {}
    bool wait(int) override { return --waits <= 0; }
    std::vector<std::string> factors() override { return answer; }
};
struct FakeFactorer : HardFactorer {
    int waits = 1;
    std::vector<std::string> answer;
    // The number passed in is ignored, so a test must preset an answer that fits what the page has
    // left over.
    std::unique_ptr<HardFactorTask> start(const std::string&, unsigned) override {
        return std::make_unique<FakeTask>(waits, answer);
    }
};
}  // namespace

TEST_F(MnPage, NumbersOfAnyLengthUpToTheLimit) {
    const std::string a = P127 + "000", b = P89 + "0";  // gcd 10, lcm P127 * P89 * 1000
    form.MnEdit1.Text = a;
    form.MnEdit2.Text = b;
    form.MnBitBtn1Click();
    EXPECT_EQ(form.MnPanel1.Caption,
              (*BigInteger::parse(P127) * *BigInteger::parse(P89) * BigInteger(1000)).toString());
    form.MnEdit3.Text = a;
    form.MnEdit4.Text = "-" + b;
    form.MnBitBtn2Click();
    EXPECT_EQ(form.MnPanel2.Caption, "10");

    // Exactly at the limit is accepted, and the divisor of two equal numbers is the number itself.
    // One digit more is refused.
    const std::string longest(TMnPage::MaxDigits, '7');
    form.MnEdit3.Text = longest;
    form.MnEdit4.Text = longest;
    form.MnBitBtn2Click();
    EXPECT_EQ(form.MnPanel2.Caption, longest);
    form.MnEdit4.Text = longest + "7";
    form.MnPanel2.Caption = "kept";
    try {
        form.MnBitBtn2Click();
        FAIL();
    } catch (const Failure& e) {
        EXPECT_EQ(failureText(app.Lang, e), "A whole number here has at most 10000 digits");
    }
    EXPECT_EQ(form.MnPanel2.Caption, "kept");
    // The factorisation field keeps the same limit, also behind a minus sign.
    form.MnEdit5.Text = "-" + longest + "7";
    EXPECT_THROW(form.MnBitBtn3Click(), Failure);
}

TEST_F(MnPage, FactorsBeyond32BitsWithTheLibraryForTheRest) {
    FakeFactorer lib;
    // app keeps a plain pointer, so lib must outlive every click that may use it.
    app.Factorer = &lib;
    lib.answer = {P89, P127};
    const std::string n = (*BigInteger::parse(P127) * *BigInteger::parse(P89) * BigInteger(-12)).toString();
    form.MnEdit5.Text = n;
    form.MnBitBtn3Click();
    EXPECT_EQ(form.MnPanel3.Caption, n + " = -1 * 2 * 2 * 3 * " + P89 + " * " + P127 + " ");
    EXPECT_FALSE(wait.Visible);
    EXPECT_EQ(host.pumps, 0);  // done at once: no wait window, no events

    // 2^64 - 1 splits entirely in the page's own stages. The fake still holds P89 and P127, so a
    // needless call to it would show up in the caption.
    form.MnEdit5.Text = "18446744073709551615";
    form.MnBitBtn3Click();
    EXPECT_EQ(form.MnPanel3.Caption, "18446744073709551615 = 3 * 5 * 17 * 257 * 641 * 65537 * 6700417 ");
}

// A factorisation that takes longer than a moment gets the wait window; Stop
// keeps what the own stages found and marks the rest.
TEST_F(MnPage, StopShowsTheFactorsFoundAndTheRestMarked) {
    FakeFactorer lib;
    lib.waits = 1 << 30;
    app.Factorer = &lib;
    // Moves the clock on by 50 at each reading, so the delay before the wait window passes without
    // sleeping.
    host.onNow = [this] { host.clock += 50; };
    bool shownWhileWorking = false;
    host.onPump = [&] {
        // Remembered here because the window is hidden and the form enabled again by the time the
        // click returns.
        shownWhileWorking = shownWhileWorking || (wait.Visible && !form.Enabled);
        app.StopFlag = true;  // the Stop button
    };
    const BigInteger rest = *BigInteger::parse(P127) * *BigInteger::parse(P89);
    form.MnEdit5.Text = (rest * BigInteger(20)).toString();
    form.MnBitBtn3Click();
    EXPECT_TRUE(shownWhileWorking);
    EXPECT_FALSE(wait.Visible);
    EXPECT_TRUE(form.Enabled);
    // The flag must be down again afterwards, or the next calculation would stop at once.
    EXPECT_FALSE(app.StopFlag);
    // The factor 20 was split off as 2 * 2 * 5 before the stop; the product of the two large
    // primes remains whole.
    EXPECT_EQ(form.MnPanel3.Caption, form.MnEdit5.Text + " = 2 * 2 * 5 * " + rest.toString() + " (not factored) ");
    EXPECT_EQ(form.StatusBar1.Panels[0], text("FactorStopped"));

    // Without the library the rest is marked at once, in the language's words.
    app.Factorer = nullptr;
    host.onNow = nullptr;
    app.Lang.LanguagePath = "Data\\russian.lng";
    // Loads the language whose path was just set.
    form.FormCreate();
    form.MnEdit5.Text = rest.toString();
    form.MnBitBtn3Click();
    EXPECT_EQ(form.MnPanel3.Caption, rest.toString() + " = " + rest.toString() + " (не разложено) ");
}

// Status panel 1 shows a hovered result; a new result of that panel replaces
// it there at once, and leaves it alone while it shows something else.
TEST_F(MnPage, StatusPanelOneFollowsTheHoveredResult) {
    form.MnEdit5.Text = "12";
    form.MnBitBtn3Click();
    form.SysPanel1MouseMove(form.MnPanel3);
    EXPECT_EQ(form.StatusBar1.Panels[1], "12 = 2 * 2 * 3 ");
    form.MnEdit5.Text = "15";
    form.MnBitBtn3Click();
    EXPECT_EQ(form.StatusBar1.Panels[1], "15 = 3 * 5 ");
    form.MnEdit1.Text = "4";
    form.MnEdit2.Text = "6";
    form.MnBitBtn1Click();
    EXPECT_EQ(form.StatusBar1.Panels[1], "15 = 3 * 5 ");  // another panel's result
    form.SysPanel1MouseMove(form.MnPanel1);
    // The first field still holds 4, so the new multiple is that of 4 and 10, which is 20.
    form.MnEdit2.Text = "10";
    form.MnBitBtn1Click();
    EXPECT_EQ(form.StatusBar1.Panels[1], "20");
}
