/*
 * Types numbers into the page's edit, clicks its button and compares the cells of the two result
 * grids and the host's message boxes with literal texts. The cases run from a plain 12 through
 * zero, signs and fractions to the ends of the 64-bit range and input that is refused. Later tests
 * cover the language texts and the column widths. The page keeps its state between searches of one
 * test, so loops clear the host's boxes before they count them.
 */
#include <algorithm>

#include "NumberPagesFixture.h"

using namespace qv;

namespace {
// The fixture base supplies form, host, app and text(); gtest builds a new object for each test,
// so a changed language or grid width does not reach the next one.
struct General : test::NumberPages {
    // Number texts use a comma as the decimal separator. The click fills both grids, so row() and
    // base() must be read after it.
    void find(const char* number) {
        form.GeneralEdit1.Text = number;
        form.GeneralBitBtn1Click();
    }
    std::string row(int r) const { return form.GeneralStringGrid1.cell(1, r); }
    // The second grid starts at base 2 in row 0: base(16) reads row 14 and base(36) row 34.
    std::string base(int b) const { return form.GeneralStringGrid2.cell(1, b - 2); }
};
}  // namespace

TEST_F(General, Twelve) {
    find("12");
    EXPECT_EQ(base(2), "1100");
    EXPECT_EQ(base(12), "10");
    EXPECT_EQ(base(16), "C");
    EXPECT_EQ(base(36), "C");
    // Indexed by grid row; nullptr leaves out row 4, whose wording comes from the language file
    // and is compared through text() below.
    const char* rows[] = {"12", "+", "1, 2, 3, 4, 6, 12", "6", nullptr, "2x2x3", "144", "1728",
                          "3,46410161513775", "2,28942848510666", "479001600"};
    for (int r = 0; r < 11; ++r) {
        if (rows[r]) {
            EXPECT_EQ(row(r), rows[r]) << r;
        }
    }
    EXPECT_EQ(row(4), text("complexNumber"));
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(General, SmallAndSpecialNumbers) {
    find("7");
    EXPECT_EQ(row(2), "1, 7");
    EXPECT_EQ(row(3), "2");
    EXPECT_EQ(row(4), text("easyNumber"));
    EXPECT_EQ(row(5), "7");
    // 1 is neither prime nor composite: row 4 shows the digit instead of one of the two words, and
    // the factor row stays empty.
    find("1");
    EXPECT_EQ(row(2), "1");
    EXPECT_EQ(row(3), "1");
    EXPECT_EQ(row(4), "1");
    EXPECT_EQ(row(5), "");
    EXPECT_EQ(row(10), "1");
    find("0");
    EXPECT_EQ(base(2), "0");
    EXPECT_EQ(base(36), "0");
    EXPECT_EQ(row(1), "0");
    // Zero has endlessly many divisors and no prime factorization, so these four rows must be
    // blank rather than hold a number.
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(row(r), "") << r;
    for (int r = 6; r <= 9; ++r) EXPECT_EQ(row(r), "0") << r;
    EXPECT_EQ(row(10), "1");  // 0! is the empty product
}

TEST_F(General, NegativeAndFractional) {
    find("-8");
    EXPECT_EQ(base(2), "-1000");
    EXPECT_EQ(base(10), "-8");
    EXPECT_EQ(row(1), "-");
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(row(r), "") << r;
    EXPECT_EQ(row(6), "64");
    EXPECT_EQ(row(7), "-512");
    // A negative number has no real square root but has a real cube root, so row 8 holds a text
    // while row 9 holds -2.
    EXPECT_EQ(row(8), text("dont"));
    EXPECT_EQ(row(9), "-2");
    EXPECT_EQ(row(10), "not defined for negative numbers");
    find("2,5");
    for (int b = 2; b <= 36; ++b) EXPECT_EQ(base(b), "only whole numbers");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(6), "6,25");
    EXPECT_EQ(row(10), "only for whole numbers");
    // Both refusals of the factorial fit a negative fraction; the one for the sign takes
    // precedence.
    find("-2,5");
    EXPECT_EQ(row(10), "not defined for negative numbers");
}

TEST_F(General, LargeNumbersAndFactorials) {
    // 18! is 6402373705728000, whose 16 digits are one more than a 15-digit text holds, hence the
    // power of ten.
    find("18");
    EXPECT_EQ(row(10), "6,402373705728 x 10 ^ 15");
    // The pair brackets the range of an 80-bit long double, which ends near 1.19 x 10 ^ 4932:
    // 1754! is about 10 ^ 4930, and the factor 1755 adds more than three decades.
    find("1754");
    EXPECT_NE(row(10), text("BigNumber"));
    EXPECT_NE(row(10).find(" x 10 ^ 4930"), std::string::npos) << row(10);
    find("1755");
    EXPECT_EQ(row(10), text("BigNumber"));
    find("3000000000,5");
    EXPECT_EQ(base(2), "only whole numbers");
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(row(r), "") << r;
    EXPECT_EQ(row(10), "only for whole numbers");
    find("2147483647");
    EXPECT_EQ(row(2), "1, 2147483647");
    EXPECT_EQ(row(4), text("easyNumber"));
    EXPECT_EQ(row(5), "2147483647");
    EXPECT_EQ(base(16), "7FFFFFFF");
    find("1E15");
    EXPECT_EQ(row(0), "1000000000000000");  // a whole number, with every digit
    find("1,5e-7");
    EXPECT_EQ(row(0), "1,5 x 10 ^ -7");
}

// Whole numbers up to 2^64 - 1 get every row; their values are checked against
// independent arithmetic by tests/math/check_big_numbers.py.
TEST_F(General, WholeNumbersUpTo64Bits) {
    // 2^64 - 1 is 64 binary ones. The table below keeps a pointer into this string, so it must
    // outlive the table and stay unchanged.
    const std::string ones(64, '1');
    // A null field is not compared, except that a null count marks a number that must be refused
    // with one box. The counts follow from the exponents: 3000000000 = 2^9 x 3 x 5^9 gives 10 x 2
    // x 10 = 200.
    struct Case {
        const char *n, *base2, *base16, *divisors, *count, *factors;
    } cases[] = {
        {"3000000000", "10110010110100000101111000000000", "B2D05E00", nullptr, "200", "2x2x2x2x2x2x2x2x2x3x5x5x5x5x5x5x5x5x5"},
        {"2147483648", "10000000000000000000000000000000", "80000000", nullptr, "32", nullptr},
        {"4294967311", "100000000000000000000000000001111", "10000000F", "1, 4294967311", "2", "4294967311"},
        {"18446744073709551557", nullptr, "FFFFFFFFFFFFFFC5", "1, 18446744073709551557", "2", "18446744073709551557"},
        {"18446744073709551615", ones.c_str(), "FFFFFFFFFFFFFFFF", nullptr, "128", "3x5x17x257x641x65537x6700417"},
        {"85070591730234615847396907784232501249", nullptr, nullptr, nullptr, nullptr, nullptr},  // beyond: error box
    };
    for (const auto& c : cases) {
        host.boxes.clear();
        find(c.n);
        if (!c.count) {
            EXPECT_EQ(host.boxes.size(), 1u) << c.n;
            continue;
        }
        EXPECT_TRUE(host.boxes.empty()) << c.n;
        if (c.base2) {
            EXPECT_EQ(base(2), c.base2) << c.n;
        }
        if (c.base16) {
            EXPECT_EQ(base(16), c.base16) << c.n;
        }
        if (c.divisors) {
            EXPECT_EQ(row(2), c.divisors) << c.n;
        }
        EXPECT_EQ(row(3), c.count) << c.n;
        // Exactly two divisors means a prime. The count becomes a std::string first because == on
        // two char pointers would compare addresses.
        EXPECT_EQ(row(4), text(std::string(c.count) == "2" ? "easyNumber" : "complexNumber")) << c.n;
        if (c.factors) {
            EXPECT_EQ(row(5), c.factors) << c.n;
        }
        EXPECT_EQ(row(10), text("BigNumber")) << c.n;
    }
    // Negative numbers get their base rows only.
    host.boxes.clear();
    find("-18446744073709551615");
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(base(16), "-FFFFFFFFFFFFFFFF");
    EXPECT_EQ(base(36), "-3W5E11264SGSF");
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(row(r), "") << r;
    find("-2147483648");
    EXPECT_EQ(base(16), "-80000000");
    // Read exactly: a long double takes this for a whole number.
    find("12345678901234567890,3");
    // Between 2^63 and 2^64 neighbouring 80-bit long doubles are 1 apart, so the ,3 would be
    // rounded away and the number would wrongly get whole-number rows.
    EXPECT_EQ(base(10), "only whole numbers");
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(row(r), "") << r;
    // An exponent is accepted when the value is whole and below 2^64. 18 x 10^18 = 2^19 x 3^2 x
    // 5^18, so it has 20 x 3 x 19 = 1140 divisors.
    find("1,8E19");
    EXPECT_EQ(base(10), "18000000000000000000");
    EXPECT_EQ(row(3), "1140");
}

TEST_F(General, ALongDivisorListShowsItsFirstTenThousand) {
    // The number is 2^7 x 3^4 x 5^2 x 7^2 times the nine primes from 11 to 41, hence 8 x 5 x 3 x 3
    // x 512 = 184320 divisors.
    find("18401055938125660800");  // the most divisors below 2^64
    EXPECT_EQ(row(3), "184320");
    const std::string list = row(2);
    const std::string tail = ", ... (the first 10000 of them)";
    // Must stop the test on failure: with a shorter list the unsigned subtraction below would wrap
    // and substr would throw.
    ASSERT_GT(list.size(), tail.size());
    EXPECT_EQ(list.substr(list.size() - tail.size()), tail);
    // The tail has a comma of its own, so it is cut off before counting; 10000 divisors then have
    // 9999 commas between them.
    const std::string shown = list.substr(0, list.size() - tail.size());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), ','), 9999);
    EXPECT_EQ(shown.substr(0, 12), "1, 2, 3, 4, ");
}

TEST_F(General, MalformedNumbersFillEveryCellWithTheErrorText) {
    for (const char* bad : {"", "-", ",", "1-2", "18446744073709551616", "-18446744073709551616", "1E20"}) {
        host.boxes.clear();
        find(bad);
        ASSERT_EQ(host.boxes.size(), 1u) << bad;
        // The length tells the two kinds of bad input apart: unreadable ones here have at most
        // three characters, too large ones at least four. A new entry in the list has to keep to
        // that.
        const bool reads = std::string(bad).size() > 3;
        // A number that reads but is too large has the box that names the limit.
        if (reads)
            EXPECT_EQ(host.boxes[0].text, "The number must not exceed 18446744073709551615 in magnitude") << bad;
        else
            EXPECT_EQ(host.boxes[0].text, app.Errors.text(ErrorKey::ErrorNumber)) << bad;
        EXPECT_EQ(host.boxes[0].caption, app.Errors.text(ErrorKey::ErrorMain));
        for (int r = 0; r < 11; ++r) EXPECT_EQ(row(r), app.Errors.text(ErrorKey::ErrorMain)) << bad << r;
        for (int b = 2; b <= 36; ++b) EXPECT_EQ(base(b), app.Errors.text(ErrorKey::ErrorMain));
    }
}

// Near 2^64 the number and its powers keep every digit, and a root that is not
// whole shows as many digits as it takes to say so.
TEST_F(General, TheTopOf64BitsIsWrittenExactly) {
    // Null fields are not compared. The root of 2^64 - 1 lies about 1.2 x 10^-10 below 4294967296,
    // so nine decimals would round it to the whole number and ten are needed; for
    // 18446744073709551557 the gap is about 6.9 x 10^-9 and eight are enough.
    struct Case {
        const char *n, *number, *square, *cube, *root2, *root3;
    } cases[] = {
        {"18446744073709551615", "18446744073709551615", "340282366920938463426481119284349108225",
         "6277101735386680762814942322444851025767571854389858533375", "4294967295,9999999999", "2642245,94962913"},
        {"18446744073709551557", "18446744073709551557", nullptr, nullptr, "4294967295,99999999", nullptr},
        {"18446744065119617025", nullptr, nullptr, nullptr, "4294967295", nullptr},  // 4294967295^2
        {"18446724184312856125", nullptr, nullptr, nullptr, nullptr, "2642245"},     // 2642245^3
        {"-18446744073709551615", "-18446744073709551615", "340282366920938463426481119284349108225",
         "-6277101735386680762814942322444851025767571854389858533375", nullptr, "-2642245,94962913"},
        {"1,8E19", "18000000000000000000", "324000000000000000000000000000000000000", nullptr, "4242640687,11929",
         nullptr},
        {"12", "12", "144", "1728", "3,46410161513775", "2,28942848510666"},
        {"0", "0", "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        host.boxes.clear();
        find(c.n);
        EXPECT_TRUE(host.boxes.empty()) << c.n;
        // Runs parallel to the row numbers in the next array: the number itself, square, cube,
        // square root and cube root.
        const char* want[] = {c.number, c.square, c.cube, c.root2, c.root3};
        const int rows[] = {0, 6, 7, 8, 9};
        for (int k = 0; k < 5; ++k)
            if (want[k]) EXPECT_EQ(row(rows[k]), want[k]) << c.n << " row " << rows[k];
    }
    // A fractional number whose root rounds to a whole one is marked as rounded.
    find("4,0000000000000000001");
    // The escape is the almost-equal sign. The root exceeds 2 by far less than 15 digits can show,
    // and a bare 2 would claim an exact result.
    EXPECT_EQ(row(8), "\u22482");
}

// Where one old text served cases that need different words, the new keys say
// them; a language file without them reads as before.
TEST_F(General, CaseTextsFallBackOnTheOlderKeys) {
    app.Lang.LanguagePath = "Data\\russian.lng";
    form.FormCreate();
    find("-1");
    EXPECT_EQ(row(10), "не определён для отрицательных чисел");

    // Each key in angle brackets is followed by its text. FormCreate is not called again, so the
    // search itself has to find its texts in this list, where both factorial refusals end at
    // BigNumber and the base refusal at SystemNumber.
    app.Lang.LanguageList = {"x", "<BigNumber>", "big", "<SystemNumber>", "whole only"};
    find("-1");
    EXPECT_EQ(row(10), "big");
    find("0,5");
    EXPECT_EQ(row(10), "big");
    EXPECT_EQ(base(2), "whole only");
}

// Every value fits its column in both languages and at any text width: the
// value column fills the grid beside the titles, and takes the width of a
// wider value, as the column of the bases does. A new number that fits gives
// the grid its own width back.
TEST_F(General, TheValueColumnHoldsEveryValueWhole) {
    for (const char* language : {"Data\\english.lng", "Data\\russian.lng"})
        for (int charWidth : {5, 7, 12}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(charWidth));
            // Set before FormCreate and FormResize, so that widths they measure and the
            // expectations below use the same character width.
            host.charWidth = charWidth;
            app.Lang.LanguagePath = language;
            form.FormCreate();
            auto& grid = form.GeneralStringGrid1;
            grid.Width = TGeneralPage::DesignTitleWidth + TGeneralPage::DesignValueWidth;
            form.FormResize();
            for (const char* n : {"18446744073709551615", "18446744073709551557", "-18446744073709551615",
                                  "4,0000000000000000001", "720", "abc"}) {
                host.boxes.clear();
                find(n);
                for (int r = 0; r < grid.RowCount; ++r)
                    EXPECT_LE(host.textWidth(row(r), {}) + TPage::CellPadding, grid.ColWidths[1]) << n << " row " << r;
                for (int b = 2; b <= 36; ++b)
                    EXPECT_LE(host.textWidth(base(b), {}) + TPage::CellPadding, form.GeneralStringGrid2.ColWidths[1])
                        << n << " base " << b;
                // At least, not exactly: a wide value may push the columns past the grid, but they
                // must not leave a gap beside it.
                EXPECT_GE(grid.ColWidths[0] + grid.ColWidths[1], grid.Width);
                // A resize keeps the width the values need.
                form.FormResize();
                for (int r = 0; r < grid.RowCount; ++r)
                    EXPECT_LE(host.textWidth(row(r), {}) + TPage::CellPadding, grid.ColWidths[1]) << n << " row " << r;
            }
            // A number with long texts goes first, so that the short one after it proves the
            // columns shrink again and do not just grow.
            find("18446744073709551615");
            EXPECT_TRUE(form.valuesWiderThanGrid());
            find("1");
            EXPECT_EQ(form.GeneralStringGrid2.ColWidths[1], TGeneralPage::DesignBaseWidth);
            // With wide characters the titles can leave less than two characters and the padding
            // for values; the columns may then exceed the grid even for 1, so the exact fit is not
            // demanded.
            if (grid.ColWidths[0] + 2 * charWidth + TPage::CellPadding <= grid.Width) {  // the titles leave room
                EXPECT_EQ(grid.ColWidths[0] + grid.ColWidths[1], grid.Width);
                EXPECT_FALSE(form.valuesWiderThanGrid());
            }
        }
}
