#include <stdexcept>

#include "NumberPagesFixture.h"
#include "math/Factorize.h"

using namespace qv;

namespace {
std::vector<std::int32_t> list(const TFactorList& f) { return {f.items.begin(), f.items.begin() + f.count}; }

// The loop as the page describes it, with no square-root bound.
std::vector<std::int32_t> plainFactorize(std::int32_t n) {
    std::vector<std::int32_t> out;
    std::int64_t m = n, d = 2;
    do {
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
    EXPECT_EQ(list(Factorize(2147483647)), std::vector<std::int32_t>{2147483647});
    EXPECT_EQ(Factorize(1073741824).count, 30);
}

TEST(FactorGcd, CommonFactorsAndZeroOperands) {
    EXPECT_EQ(FactorGcd(12, 18), 6);
    EXPECT_EQ(FactorGcd(-12, 18), 6);
    EXPECT_EQ(FactorGcd(1, 1000), 1);
    EXPECT_EQ(FactorGcd(2147483647, 2147483646), 1);
    EXPECT_EQ(FactorGcd(0, 7), 7);
    EXPECT_EQ(FactorGcd(-6, 0), 6);
    EXPECT_EQ(FactorGcd(0, 0), 0);
    EXPECT_EQ(FactorGcd(INT32_MIN, 0), 2147483648LL);
    EXPECT_EQ(LeastCommonMultiple(2147483647, 2147483646), 2147483647LL * 2147483646LL);
}

TEST_F(MnPage, LeastCommonMultiple) {
    struct Case {
        const char *a, *b, *shown;
    } cases[] = {{"4", "6", "12"},   {"2", "3", "6"},    {"1", "6", "6"},   {"8", "8", "8"},
                 {"007", "7", "007"}, {"0", "5", "0"}, {"-4", "6", "12"}, {"65536", "65537", "4295032832"}};
    for (const auto& c : cases) {
        form.MnEdit1.Text = c.a;
        form.MnEdit2.Text = c.b;
        form.MnBitBtn1Click();
        EXPECT_EQ(form.MnPanel1.Caption, c.shown) << c.a << " " << c.b;
    }
}

TEST_F(MnPage, GreatestCommonDivisor) {
    struct Case {
        const char *a, *b, *shown;
    } cases[] = {{"12", "18", "6"}, {"1", "1000", "1"}, {"7", "7", "7"},
                 {"07", "7", "07"},  // equal values show the first field as typed
                 {"0", "12", "12"}, {"-12", "18", "6"}};
    for (const auto& c : cases) {
        form.MnEdit3.Text = c.a;
        form.MnEdit4.Text = c.b;
        form.MnBitBtn2Click();
        EXPECT_EQ(form.MnPanel2.Caption, c.shown) << c.a << " " << c.b;
    }
}

TEST_F(MnPage, Factorisation) {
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
    thirty.pop_back();
    EXPECT_EQ(form.MnPanel3.Caption, thirty);
    for (const char* n : {"0", "1"}) {
        form.MnEdit5.Text = n;
        form.MnBitBtn3Click();
        EXPECT_EQ(form.MnPanel3.Caption, text("dont"));
    }
}

TEST_F(MnPage, MalformedFieldsAreReportedAndThePanelKept) {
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
