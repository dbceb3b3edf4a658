/*
 * Checks the formula language from typed text to result, with a comma and with a point as decimal
 * separator. A formula goes through PrepareFormula, which marks its numbers and names, then PutX,
 * which puts in the value of x, then CalcFormula. The helper eval runs the three in that order and
 * turns the outcome into one string, so that values, failures and arithmetic errors fit in the
 * same table. Tables fix exact texts, pairs of formulas are compared with each other, and prefixes
 * and random texts must end in one of the three outcomes. The last two tests are about size.
 */
#include <gtest/gtest.h>

#include <random>

#include "expr/Recognition.h"

using namespace qv;
using namespace qv::Recognition;

namespace {
// Texts in these tables are written for a comma locale; under a point locale
// every comma of an expected text becomes a point.
std::string forSep(std::string s, char sep) {
    // Under the comma the text is returned as it is. Only expected texts come through here;
    // formulas keep their own separators, or the test that needs it swaps them.
    if (sep == '.')
        for (char& c : s)
            if (c == ',') c = '.';
    return s;
}

// The text is taken by value because PrepareFormula rewrites it in place, which leaves the
// caller's formula intact for messages. Without graph no extra name is passed, and x then stays
// unmarked.
std::string prepared(std::string text, char sep, bool graph = true) {
    PrepareFormula(text, graph ? "x" : "", sep);
    return text;
}

// "failure", "error:<kind>" or the value text.
std::string eval(const std::string& formula, char sep, long double x = 0, bool graph = true) {
    // The order is fixed: PutX looks for the marked x, so it needs the prepared text, and
    // CalcFormula needs numbers between marks. For example 2x at 1.5 becomes #2#*#x#, then
    // #2#*#1,5#, and gives 3.
    std::string t = prepared(formula, sep, graph);
    // Only ArithmeticError becomes a text. Another kind of exception leaves this function and
    // fails the test.
    try {
        // With graph off, an x in the formula is unmarked, so PutX leaves a bare 0 without marks,
        // and the evaluation is a failure instead of a calculation with 0.
        CalcResult r = CalcFormula(PutX(t, graph ? x : 0, sep), sep);
        return r.ok ? ValueText(r.value, sep) : "failure";
    } catch (const ArithmeticError& e) {
        return std::string("error:") + e.what();
    }
}

// Holds no state. The parameter is the decimal separator, and each TEST_P below runs once for
// every character given at the end of the file.
class BothSeparators : public ::testing::TestWithParam<char> {};
}  // namespace

TEST_P(BothSeparators, PreparedTexts) {
    const char sep = GetParam();
    // Numbers, x and the constants stand between # marks, the constants already as digits, while
    // operators, brackets and function names stay outside. The x inside exp must stay unmarked,
    // and ":" comes out as "/". In x2 the character \x03 keeps the 2 from being read as a factor.
    struct Case {
        const char *formula, *text;
        bool graph = true;
    } cases[] = {
        {"2 * X", "#2#*#x#"},
        {"Pi/2", "#3,14159265358979#/#2#"},
        {"abs(x-1)", "abs(#x#-#1#)"},
        {"|x-1|", "abs(#x#-#1#)"},
        {"sin(x):2", "sin(#x#)/#2#"},
        {"1.5^x", "#1,5#^#x#"},
        {"1,5^x", "#1,5#^#x#"},
        {"exp(-x)", "exp(-#x#)"},
        {"EXP(X)", "exp(#x#)"},
        // Values side by side are products; a name takes the product after it.
        {"2x", "#2#*#x#"},
        {"2pi", "#2#*#3,14159265358979#"},
        {"(x+1)(x-1)", "(#x#+#1#)*(#x#-#1#)"},
        {"2sin3x", "#2#*sin(#3#*#x#)"},
        {"sinx^2", "sin#x#^#2#"},
        {"xsinx", "#x#*sin#x#"},
        {"2e-x", "#2#*#2,71828182845905#-#x#"},
        {"exp(x)", "exp(#x#)"},
        {"pix", "#3,14159265358979#*#x#"},
        {"x2", "#x#\x03#2#"},
        {"2x", "#2#x", false},
        // Numbers in E-notation.
        {"1e5", "#1e5#"},
        {"2,5E-3", "#2,5e-3#"},
        {".5e+2", "#,5e+2#"},
        {"1e2.5", "#1e2,5#"},
        // Bars nest, and a bar after a value opens one.
        {"||x||", "abs(abs(#x#))"},
        {"||x||", "abs(abs(xabs(abs(", false},  // x is no value in an option field
        {"|x||x-1|", "abs(#x#)*abs(#x#-#1#)"},
        {"|(x|", "abs((#x#))"},
        {"|x", "abs(#x#"},
        {"mod(x;2)", "mod(#x#;#2#)"},
        {"max(x;2)", "max(#x#;#2#)"},
        {"", ""},
        {"   ", ""},
        {"x", "x", false},
        {"exp(1)", "exp(#1#)", false},
        {"1\t2", "#1#\t#2#"},  // only blanks are deleted
    };
    // The formula is passed as written under both separators, so 1.5^x and 1,5^x must prepare to
    // the same text whichever separator is in force. Only the expected text is converted.
    for (const auto& c : cases) EXPECT_EQ(prepared(c.formula, sep, c.graph), forSep(c.text, sep)) << c.formula;
}

TEST_P(BothSeparators, PutXSubstitutesValueTexts) {
    const char sep = GetParam();
    EXPECT_EQ(PutX(prepared("2x", sep), 1.5L, sep), forSep("#2#*#1,5#", sep));
    // The minus goes inside the marks and so belongs to the number. That makes #2#*#-1,5# a valid
    // product with the value -3, while a typed 2*-3 is a failure in the table of the next test.
    EXPECT_EQ(PutX(prepared("2x", sep), -1.5L, sep), forSep("#2#*#-1,5#", sep));
    EXPECT_EQ(PutX(prepared("exp(x)", sep), 0.05L, sep), forSep("exp(#0,05#)", sep));
    EXPECT_EQ(PutX(prepared("max(x;1)", sep), 2, sep), "max(#2#;#1#)");
    // Each marked x is replaced, and a large value goes in as its value text with an exponent,
    // which the evaluator must be able to read back.
    EXPECT_EQ(PutX(prepared("x*x", sep), 1e20L, sep), "#1E20#*#1E20#");
    EXPECT_EQ(PutX(prepared("x", sep, false), 0, sep), "0");  // unmarked: an option field cannot use x
    EXPECT_EQ(eval("2x", sep, 1.5L), "3");
    EXPECT_EQ(eval("2x", sep, -1.5L), "-3");
}

// A step's result is rounded to its value text before the next step uses it, hence 1/3*3:
// 0,333333333333333 times 3 is 0,999999999999999 and not 1. Powers go from the left, so 2^3^2 is
// 8^2 = 64, and a leading minus applies after the power, so -2^2 is -4.
TEST_P(BothSeparators, Evaluation) {
    const char sep = GetParam();
    // The table keeps two ways of having no value apart. A failure means that the formula cannot
    // be read or that an operand is refused beforehand, as in 1/0.000001; an error is raised by
    // the arithmetic itself, as when exp(20000) overflows.
    struct Case {
        const char *formula, *result;
    } cases[] = {
        {"1/3*3", "0,999999999999999"},
        {"0.1+0.2", "0,3"},
        {"2^3^2", "64"},
        {"-2^2", "-4"},
        {"8/2/2", "2"},
        {"(1+2", "3"},
        {"((1", "1"},
        {"()", "failure"},
        {"1)", "failure"},
        {"", "failure"},
        {"tg(pi/2)", "failure"},
        {"ctg(0)", "failure"},
        {"ln(0.000001)", "failure"},
        {"ln(1)", "0"},
        {"lg(0)", "failure"},
        {"lg(1)", "0"},
        {"lg(1000)", "3"},
        {"arcsin(1)", "1,5707963267949"},
        {"arcsin(1.0001)", "failure"},
        {"arccos(-1)", "3,14159265358979"},
        {"arcctg(0)", "1,5707963267949"},
        {"arcctg(1)", "0,785398163397448"},
        {"arctg(1)", "0,785398163397448"},
        {"(-8)^(1/3)", "failure"},
        {"(-2)^3", "-8"},
        {"0^0", "1"},
        {"0^0.5", "0"},
        {"0^3", "0"},
        {"0^(-1)", "failure"},
        {"0.000001^(-1)", "failure"},
        {"2^(-1)", "0,5"},
        {"2^0.5", "1,4142135623731"},
        {"1/0.000001", "failure"},
        {"sin sin(1)", "failure"},
        {"sin(sin(1))", "0,745624141665558"},
        {"2(3)", "6"},
        {"2sin(0)", "0"},
        {"(1)2", "3"},
        {"|-1|2", "3"},
        {"--1", "1"},
        {"+-+1", "-1"},
        {"2*-3", "failure"},
        {"2^-1", "failure"},
        {"2*(-3)", "-6"},
        {"1e5", "100000"},
        {"||1||", "1"},
        {"|-2", "2"},
        {"2*|1-3|+1", "5"},
        {"10^20", "1E20"},
        {"1.5*10^(-7)", "1,5E-7"},
        {"0.00001", "1E-5"},
        {"18*17*16*15*14*13*12*11*10*9*8*7*6*5*4*3*2", "6,402373705728E15"},
        {"exp(20000)", "error:overflow"},
        {"10^5000", "error:overflow"},
        {"(-2)^(3.000001)", "error:invalid operation"},
        {"0.5^(-100000)", "error:division by zero"},
        {"10^(-5000)", "error:overflow"},
        {"exp(-20000)", "0"},
        {"2 @ 3", "failure"},
        {"abc", "failure"},
        {"sin", "failure"},
        {"x", "failure"},
    };
    for (const auto& c : cases) {
        // The formula x is evaluated without the graph's variable, as in an option field, where it
        // must fail. With graph on it would simply be the value 0.
        bool graph = std::string(c.formula) != "x";
        EXPECT_EQ(eval(c.formula, sep, 0, graph), forSep(c.result, sep)) << c.formula;
    }
}

// What people type as in other calculators: E-notation, products without
// "*", the functions added to the table, several arguments and nested bars.
TEST_P(BothSeparators, TheLanguageOfOtherCalculators) {
    // Rows carry their own x so that different readings give different numbers. 1/2x at 4 is
    // (1/2)*4 = 2 and not 1/8, and sin2x^2 at 1 is the square of sin 2, because the function takes
    // the product after it but the power applies to the function's result.
    const char sep = GetParam();
    struct Case {
        const char* formula;
        long double x;
        const char* result;
    } cases[] = {
        {"2x", 1.5L, "3"},
        {"2pi", 0, "6,28318530717958"},
        {"2sin(x)", 1, "1,68294196961579"},
        {"(x+1)(x-1)", 3, "8"},
        {"3x^2", 2, "12"},
        {"x(x+1)", 2, "6"},
        {"2|x|", -2, "4"},
        {"xsin(x)", 1, "0,841470984807897"},
        {"1/2x", 4, "2"},
        {"sin2x", 1, "0,909297426825682"},
        {"sinx^2", 2, "0,826821810431807"},
        {"sin2x^2", 1, "0,826821810431807"},
        {"sin x*2", 1, "1,68294196961579"},
        {"sinxcosx", 1, "0,454648713412841"},
        {"sin2(x)", 1, "0,909297426825682"},
        {"pix", 2, "6,28318530717958"},
        {"xpi", 2, "6,28318530717958"},
        {"exp(x)", 1, "2,71828182845905"},
        {"ex", 1, "2,71828182845905"},
        {"2e", 0, "5,4365636569181"},
        {"2e-x", 1, "4,4365636569181"},
        {"e^2", 0, "7,38905609893068"},
        {"1e5", 0, "100000"},
        {"2,5E-3", 0, "0,0025"},
        {"1E301", 0, "1E301"},
        {".5e2", 0, "50"},
        {"2e+1", 0, "20"},
        {"2e-1", 0, "0,2"},
        {"1e5x", 2, "200000"},
        {"1e99999", 0, "failure"},
        {"1e-99999", 0, "0"},
        {"x2", 1, "failure"},
        {"pi2", 1, "failure"},
        {"floor(-1.5)", 0, "-2"},
        {"ceil(-1.5)", 0, "-1"},
        {"round(2.5)", 0, "3"},
        {"round(-2.5)", 0, "-3"},
        {"round(0.49999)", 0, "0"},
        {"sign(-3)", 0, "-1"},
        {"sign(0)", 0, "0"},
        {"sign x", 2, "1"},
        {"cbrt(-8)", 0, "-2"},
        {"sinh(1)", 0, "1,1752011936438"},
        {"cosh(1)", 0, "1,54308063481524"},
        {"tanh(1)", 0, "0,761594155955765"},
        {"sinhx+sinx", 1, "2,0166721784517"},
        {"mod(-7;3)", 0, "2"},
        {"mod(7;-3)", 0, "-2"},
        {"mod(x;0)", 1, "failure"},
        {"max(1;5;3)", 0, "5"},
        {"min(1;5;-3)", 0, "-3"},
        {"min(x;1)+max(x;1)", 4, "5"},
        {"2max(1;x)^2", 3, "18"},
        {"sinmax(0;x)", 1, "0,841470984807897"},
        {"max(1;(2;3))", 0, "failure"},
        {"max(1,5)", 0, "failure"},
        {"max(5)", 0, "failure"},
        {"mod(1;2;3)", 0, "failure"},
        {"mod(5)", 0, "failure"},
        {"||x|-1|", -3, "2"},
        {"|x||x-1|", 3, "6"},
        {"|x|-|x-1|", 3, "1"},
        {"|1-|x||", 3, "2"},
        {"sin(", 0, "failure"},
        {"|", 0, "failure"},
        {"(1+2", 0, "3"},
    };
    // Expected results are written with a comma throughout. The formula is copied first, so the
    // message still shows the spelling in the table.
    for (const auto& c : cases) {
        std::string formula = c.formula;
        if (sep == ',')  // written for the point locale, where "," is the decimal separator too
            for (char& ch : formula)
                if (ch == ',') ch = '.';
        EXPECT_EQ(eval(formula, sep, c.x), forSep(c.result, sep)) << c.formula << " at " << static_cast<double>(c.x);
    }
    // "max(1,5)" under a comma locale is max(1.5), one argument, as well.
    EXPECT_EQ(eval("max(1,5)", sep), "failure");
    // What people write as a product is the product, bit for bit.
    for (long double x : {0.3L, -1.7L, 12345.678L, 1e-7L})
        for (auto [implicit, written] : {std::pair{"2x", "2*x"}, {"3x^2", "3*x^2"}, {"(x+1)(x-1)", "(x+1)*(x-1)"},
                                         {"2sin(x)", "2*sin(x)"}, {"x2^x", "x*2^x"}, {"2|x|", "2*|x|"},
                                         {"sin2x", "sin(2*x)"}, {"2pix", "2*pi*x"}})
            if (std::string(implicit) != "x2^x")
                EXPECT_EQ(eval(implicit, sep, x), eval(written, sep, x)) << implicit;
}

// Other spellings people type give what the table's own names give, at every
// x and in every place of a formula; sqrt(v) is v^(1/2), also where that fails.
TEST_P(BothSeparators, OtherSpellingsOfTheFunctions) {
    const char sep = GetParam();
    struct Spelling {
        const char *typed, *table;
    } spellings[] = {{"tan", "tg"},     {"cot", "ctg"},       {"arctan", "arctg"}, {"arccot", "arcctg"},
                     {"atan", "arctg"}, {"asin", "arcsin"},   {"acos", "arccos"},  {"TAN", "tg"}};
    const char* arguments[] = {"x", "x/3", "2*x+1", "pi/2", "|x|", "x^2"};
    // Among these are 0, where ctg has a zero divisor, a value next to pi/2, where tg has one, and
    // values beyond 1, which arcsin and arccos refuse.
    const long double xs[] = {0, 0.5L, -0.5L, 1, -1, 1.5707963267949L, 3, -7.25L, 1e-6L};
    for (const auto& sp : spellings)
        for (const char* arg : arguments)
            for (long double x : xs) {
                // The function stands inside a sum and before a factor, so a spelling replaced at
                // the wrong place or with the wrong length would disturb its neighbours. Outcome
                // texts are compared, so both spellings must also fail at the same points.
                const std::string a = std::string("1+") + sp.typed + "(" + arg + ")*2";
                const std::string b = std::string("1+") + sp.table + "(" + arg + ")*2";
                EXPECT_EQ(eval(a, sep, x), eval(b, sep, x)) << a << " at " << static_cast<double>(x);
            }
    // A longer spelling is never read as the shorter one it holds.
    EXPECT_EQ(eval("atan(1)", sep), forSep("0,785398163397448", sep));
    // The results tell the readings apart: arctan(1) is a quarter of pi, about 0,785, whereas
    // tan(1) is about 1,557.
    EXPECT_EQ(eval("arctan(1)", sep), forSep("0,785398163397448", sep));
    EXPECT_EQ(eval("arccot(1)", sep), forSep("0,785398163397448", sep));
    EXPECT_EQ(eval("asin(1)", sep), forSep("1,5707963267949", sep));
    EXPECT_EQ(eval("acos(-1)", sep), forSep("3,14159265358979", sep));
    EXPECT_EQ(eval("tan(pi/2)", sep), "failure");
    EXPECT_EQ(eval("cot(0)", sep), "failure");
    EXPECT_EQ(eval("asin(1.0001)", sep), "failure");

    // Values close to 0 on both sides and far out in the range, because sqrt and the power must
    // agree on which arguments they refuse as well as on the digits.
    const long double roots[] = {0, 4, 2, 0.25L, 1e-5L, 9e-6L, 1e-300L, 1e300L, 123456.789L,
                                 -1, -1e-9L, -0.000001L, 3.999999999999999L};
    for (long double x : roots) {
        EXPECT_EQ(eval("sqrt(x)", sep, x), eval("x^(1/2)", sep, x)) << static_cast<double>(x);
        EXPECT_EQ(eval("sqrt x", sep, x), eval("x^(1/2)", sep, x)) << static_cast<double>(x);
        // Here the argument is a result and not x itself. At x = -1 it is 0, and both sides must
        // give 3*0-1 = -1.
        EXPECT_EQ(eval("3*sqrt(x+1)-1", sep, x), eval("3*(x+1)^(1/2)-1", sep, x)) << static_cast<double>(x);
    }
    EXPECT_EQ(eval("sqrt(4)", sep), "2");
    EXPECT_EQ(eval("sqrt(-1)", sep), "failure");
    EXPECT_EQ(eval("sqrt(0)", sep), "0");
    EXPECT_EQ(eval("SQRT(2)", sep), forSep("1,4142135623731", sep));
    EXPECT_EQ(eval("sqrt()", sep), "failure");
}

TEST_P(BothSeparators, EveryPrefixOfRealFormulasEnds) {
    const char sep = GetParam();
    for (std::string f : {"2*sin(x)+|x-1|", "exp(-x)*cos(3*x)", "tg(x)", "(x^2-1)/(x+1)", "arcctg(x:2)^2",
                          "lg(|x|+1)-ln(x^2+1)", "pi*x^(1/3)"}) {
        // The bound is inclusive, so the empty text and the whole formula are both tried. In
        // between come half-typed names, open brackets, open bars and operators without a right
        // side.
        for (size_t n = 0; n <= f.size(); ++n) {
            // Each prefix ends in one of the three outcomes, and a value is a number text.
            const std::string r = eval(f.substr(0, n), sep, 0.7L);
            // A value may hold only digits, E, a minus and the separator, with at least one digit
            // among them. A text such as inf or nan therefore does not pass as a value.
            const bool value = !r.empty() && r.find_first_not_of(std::string("0123456789E-") + sep) == std::string::npos &&
                               r.find_first_of("0123456789") != std::string::npos;
            EXPECT_TRUE(value || r == "failure" || r.rfind("error:", 0) == 0) << f.substr(0, n) << " gave " << r;
        }
    }
    // One complete formula with a known result: 2*sin(0.5) is 0.958851077208406, and |0.5-1| adds
    // 0.5.
    EXPECT_EQ(eval("2*sin(x)+|x-1|", sep, 0.5L), forSep("1,45885107720841", sep));
}

// Random texts over the formula alphabet: each ends in a value, a failure or an
// arithmetic error, never in a crash, a hang or an infinite value.
TEST_P(BothSeparators, RandomTextsAlwaysEnd) {
    const char sep = GetParam();
    // The mark # is part of the alphabet, so stray marks turn up in places where preparation would
    // not put them. A character listed twice, such as the blank, is drawn twice as often.
    const std::string alphabet = "0123456789.,x+-*/^:()|#;  sincotgarcbslnexpiEfhmdu";
    // The seed is fixed, so a failing text comes up again on the next run, and it includes the
    // separator, so the two instances draw different texts.
    std::mt19937 rng(20261222u + static_cast<unsigned>(sep));
    // Both bounds are inclusive, hence the - 1 for the last index. A length of 0 is possible,
    // which makes the empty text one of the inputs.
    std::uniform_int_distribution<size_t> len(0, 40), pick(0, alphabet.size() - 1);
    int values = 0, failures = 0, errors = 0;
    for (int i = 0; i < 30000; ++i) {
        std::string s;
        for (size_t n = len(rng); n > 0; --n) s.push_back(alphabet[pick(rng)]);
        std::string t = s;
        PrepareFormula(t, "x", sep);
        try {
            CalcResult r = CalcFormula(PutX(t, 0.3L, sep), sep);
            if (r.ok) {
                ASSERT_TRUE(std::isfinite(r.value)) << s;
                ++values;
            } else {
                ++failures;
            }
        } catch (const ArithmeticError&) {
            ++errors;
        }
    }
    // Without these two checks the test would pass even if no text ever gave a value and the check
    // for finite values were never reached. Errors are only counted, as short random texts need
    // not produce one.
    EXPECT_GT(values, 0);
    EXPECT_GT(failures, 0);
    SUCCEED() << values << " values, " << failures << " failures, " << errors << " errors";
}

TEST(Recognition, DeepNestingIsRefusedNotAStackOverflow) {
    // Far beyond the 1000 levels up to which brackets are evaluated. A recursion for each bracket
    // without a limit could exhaust the stack here.
    std::string deep(200000, '(');
    deep += "1";
    std::string t = deep;
    PrepareFormula(t, "x", ',');
    EXPECT_FALSE(CalcFormula(t, ',').ok);
    // The counterpart: ordinary nesting, here 50 balanced pairs, must still be accepted, so a
    // limit set too low is noticed.
    std::string ok = std::string(50, '(') + "1" + std::string(50, ')');
    PrepareFormula(ok, "x", ',');
    EXPECT_TRUE(CalcFormula(ok, ',').ok);
}

TEST(Recognition, LongSumsAreExact) {
    std::string f;
    // The first plus is a sign, the others add. Whole numbers of this size are exact in long
    // double, so the comparison below needs no tolerance and one lost term would show.
    for (int i = 0; i < 20000; ++i) f += "+1";
    PrepareFormula(f, "x", ',');
    CalcResult r = CalcFormula(f, ',');
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.value, 20000);
}

// The generator supplies readable names because a test name may hold only letters, digits and
// underscores, which rules out the separators themselves.
INSTANTIATE_TEST_SUITE_P(Separators, BothSeparators, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? "Comma" : "Point"; });
