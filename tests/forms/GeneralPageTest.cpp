#include "NumberPagesFixture.h"

using namespace qv;

namespace {
struct General : test::NumberPages {
    void find(const char* number) {
        form.GeneralEdit1.Text = number;
        form.GeneralBitBtn1Click();
    }
    std::string row(int r) const { return form.GeneralStringGrid1.cell(1, r); }
    std::string base(int b) const { return form.GeneralStringGrid2.cell(1, b - 2); }
};
}  // namespace

TEST_F(General, Twelve) {
    find("12");
    EXPECT_EQ(base(2), "1100");
    EXPECT_EQ(base(12), "10");
    EXPECT_EQ(base(16), "C");
    EXPECT_EQ(base(36), "C");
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
    EXPECT_EQ(row(8), text("dont"));
    EXPECT_EQ(row(9), "-2");
    EXPECT_EQ(row(10), "not defined for negative numbers");
    find("2,5");
    for (int b = 2; b <= 36; ++b) EXPECT_EQ(base(b), "only whole numbers");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(6), "6,25");
    EXPECT_EQ(row(10), "only for whole numbers");
    find("-2,5");
    EXPECT_EQ(row(10), "not defined for negative numbers");
}

TEST_F(General, LargeNumbersAndFactorials) {
    find("18");
    EXPECT_EQ(row(10), "6,402373705728 x 10 ^ 15");
    find("1754");
    EXPECT_NE(row(10), text("BigNumber"));
    EXPECT_NE(row(10).find(" x 10 ^ 4930"), std::string::npos) << row(10);
    find("1755");
    EXPECT_EQ(row(10), text("BigNumber"));
    find("3000000000");
    EXPECT_EQ(row(0), "3000000000");
    const std::string beyond = "outside the whole-number range handled (up to 2147483647 in size)";
    for (int b = 2; b <= 36; ++b) EXPECT_EQ(base(b), beyond);
    for (int r : {2, 3, 4, 5}) EXPECT_EQ(row(r), beyond) << r;
    EXPECT_EQ(row(10), text("BigNumber"));  // 3000000000! is too large indeed
    find("-3000000000");
    EXPECT_EQ(base(16), beyond);
    find("2147483648");
    EXPECT_EQ(base(2), beyond);
    find("3000000000,5");
    EXPECT_EQ(base(2), "only whole numbers");
    find("5000000000");
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(row(r), "") << r;
    EXPECT_EQ(row(10), text("BigNumber"));
    find("2147483647");
    EXPECT_EQ(row(2), "1, 2147483647");
    EXPECT_EQ(row(4), text("easyNumber"));
    EXPECT_EQ(row(5), "2147483647");
    EXPECT_EQ(base(16), "7FFFFFFF");
    find("1E15");
    EXPECT_EQ(row(0), "1 x 10 ^ 15");
    find("1,5e-7");
    EXPECT_EQ(row(0), "1,5 x 10 ^ -7");
}

TEST_F(General, MalformedNumbersFillEveryCellWithTheErrorText) {
    for (const char* bad : {"", "-", ",", "1-2", "10000000000000000000"}) {
        host.boxes.clear();
        find(bad);
        ASSERT_EQ(host.boxes.size(), 1u) << bad;
        EXPECT_EQ(host.boxes[0].text, app.Errors.text(ErrorKey::ErrorNumber));
        for (int r = 0; r < 11; ++r) EXPECT_EQ(row(r), app.Errors.text(ErrorKey::ErrorMain)) << bad << r;
        for (int b = 2; b <= 36; ++b) EXPECT_EQ(base(b), app.Errors.text(ErrorKey::ErrorMain));
    }
}

// Where one old text served cases that need different words, the new keys say
// them; a language file without them reads as before.
TEST_F(General, CaseTextsFallBackOnTheOlderKeys) {
    app.Lang.LanguagePath = "Data\\russian.lng";
    form.FormCreate();
    find("3000000000");
    EXPECT_EQ(base(2), "вне обрабатываемого диапазона целых чисел (по модулю до 2147483647)");
    find("-1");
    EXPECT_EQ(row(10), "не определён для отрицательных чисел");

    app.Lang.LanguageList = {"x", "<BigNumber>", "big", "<SystemNumber>", "whole only"};
    find("3000000000");
    EXPECT_EQ(base(2), "whole only");
    EXPECT_EQ(row(2), "big");
    EXPECT_EQ(row(5), "big");
    find("-1");
    EXPECT_EQ(row(10), "big");
    find("0,5");
    EXPECT_EQ(row(10), "big");
    EXPECT_EQ(base(2), "whole only");
}
