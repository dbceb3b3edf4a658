// The compiler runs the rewriting evaluator once over the formula text, with
// every number that depends on x kept as a slot of the evaluation instead of a
// value, and records the steps that remain to be done for each x.
//
// The text is a doubly linked list of cells, so that taking operands and
// putting results costs nothing for the rest of the text; every scan moves
// forward over cells that the step then removes, or stops the evaluation, so
// the whole run is linear in the length. Each cell is one character of the
// text, except x and the results put back, whose value texts are not known
// here: such a cell stands for all characters of its value text, which is
// never a mark, an operator or a letter of a function name. Where a step reads
// an operand through an unexamined first or last character, that character
// is the first or last one of the value text, which the step cuts off. (That
// happens to x in option fields, where it has no marks; a result put back
// always ends up between marks, but the general case costs little.)
//
// Exact drawing's reading (readExact) runs the same stages over the same
// cells with nothing done ahead: each number between marks is one value cell
// from the start (x, pi or its decimal text), every step is recorded, and a
// text that the stages cannot take is refused where the step stands.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/NumberFormat.h"
#include "expr/FormulaOps.h"
#include "expr/FormulaProgram.h"
#include "expr/ValueRounding.h"

namespace qv::Recognition::detail {

namespace {

// Parentheses nested deeper than this are refused instead of exhausting the stack.
constexpr int MaxDepth = 1000;
// Exact drawing reads formulas of a size a person writes; deeper nesting is
// refused rather than read slowly.
constexpr int MaxExactDepth = 200;

constexpr std::uint32_t NoOrigin = 0xffffffffu;

// The first letters of the function table's names: the search for names tries
// the rows only where one of them stands.
struct FirstLetters {
    bool at[256] = {};
    constexpr FirstLetters() {
        for (std::string_view name : ops::FunctionName) at[static_cast<unsigned char>(name[0])] = true;
        for (std::string_view name : ops::SeveralName) at[static_cast<unsigned char>(name[0])] = true;
    }
};
constexpr FirstLetters NameStarts;

// A number as the compiler knows it.
struct Num {
    bool isConst = true;
    long double value = 0;        // constant: the value as read
    long double raw = 0;          // constant result: the value whose text was put
    Ref ref = 0;                  // not constant: the slot with the value as read
    std::int32_t producer = -1;   // not constant: the operation whose unrounded result
                                  // was put, or -1 when that is the value itself
    bool rounded = false;         // not constant: the value is its own 15-digit rounding
};

enum class Kind : std::uint8_t { Char, X, Value };

struct Cell {
    std::int32_t prev = -1, next = -1;
    std::uint32_t origin = NoOrigin;
    std::int32_t value = -1;  // Value: index in values_
    Kind kind = Kind::Char;
    char ch = 0;
    bool alive = true;
};

// The outcome of the sums stage of one text.
struct Sum {
    enum class Kind : std::uint8_t { Constant, Single, Accumulated } kind = Kind::Constant;
    long double constant = 0;
    Num single;  // Single: the one term, added to 0, which leaves it unchanged
};

// Where the exact reading refuses a text, in the prepared text: one character,
// or the number text between the marks from first to last.
struct ExactRefusal {
    Refusal::Kind kind = Refusal::Kind::None;
    size_t first = 0, last = 0;
    bool number = false;
};

class Compiler {
public:
    // exact: exact drawing's reading of a prepared text with pi as PiMark.
    Compiler(std::string_view text, char sep, bool xIsVariable, bool exact, Program& p)
        : p_(p), sep_(sep), exact_(exact) {
        p_.separator = sep;
        p_.xIsVariable = xIsVariable;
        p_.source.assign(text);
        if (text.size() > MaxFormulaLength) text = {};  // run() refuses it
        const auto n = static_cast<std::int32_t>(text.size());
        // Each step puts three cells; most texts have far fewer steps than characters.
        cells_.reserve(static_cast<size_t>(n) * 3 / 2 + 8);
        values_.reserve(static_cast<size_t>(n) / 2 + 4);
        cells_.push_back(Cell{});  // head
        if (exact_) {
            if (!exactCells(text)) return;
        } else {
            for (std::int32_t i = 0; i < n; ++i) {
                Cell c;
                c.origin = static_cast<std::uint32_t>(i);
                c.ch = text[static_cast<size_t>(i)];
                if (xIsVariable && c.ch == 'x' && !ops::isNameX(text, static_cast<size_t>(i))) {
                    c.kind = Kind::X;
                    p_.hasX = true;
                }
                cells_.push_back(c);
            }
        }
        cells_.push_back(Cell{});  // tail
        const auto count = static_cast<std::int32_t>(cells_.size());
        for (std::int32_t i = 0; i < count; ++i) {
            cells_[static_cast<size_t>(i)].prev = i - 1;
            cells_[static_cast<size_t>(i)].next = i + 1;
        }
        head_ = 0;
        tail_ = count - 1;

        // Each "(" with the ")" where its depth returns to 0; -1 when the text
        // ends first (the evaluator then supplies the ")" at the end).
        // The ";" that stand in a bracket and not deeper: the first of each
        // "(" and the next of each ";".
        match_.assign(static_cast<size_t>(count), -1);
        semicolon_.assign(static_cast<size_t>(count), -1);
        std::vector<std::int32_t> open, lastSemicolon;
        for (std::int32_t i = 1; i < tail_; ++i) {
            const Cell& c = cells_[static_cast<size_t>(i)];
            if (c.kind != Kind::Char) continue;
            if (c.ch == '(') {
                open.push_back(i);
                lastSemicolon.push_back(i);
            } else if (c.ch == ')' && !open.empty()) {
                match_[static_cast<size_t>(open.back())] = i;
                open.pop_back();
                lastSemicolon.pop_back();
            } else if (c.ch == ';' && !open.empty()) {
                semicolon_[static_cast<size_t>(lastSemicolon.back())] = i;
                lastSemicolon.back() = i;
            }
        }
    }

    void run() {
        if (refusal_.kind != Refusal::Kind::None) return;  // a number the exact reading refused
        if (p_.source.size() > MaxFormulaLength) {
            fail(FailureReason::TooLong, head_, "");
            return;
        }
        // A number right after x, pi or e is refused before anything is done.
        // (A control character typed as such is followed by no number and
        // fails where it stands, as any stray character does.)
        for (std::int32_t c = next(head_); c != tail_; c = next(c)) {
            if (!isChar(c, DigitMark) || next(c) == tail_ || !isMark(next(c))) continue;
            if (exact_) return void(refuse(Refusal::Kind::Joined, c));
            std::string digits;
            for (std::int32_t d = next(next(c)); d != tail_ && cell(d).kind == Kind::Char && !isMark(d); d = next(d))
                digits.push_back(cell(d).ch);
            fail(FailureReason::DigitAfterLetter, c, digits);
            return;
        }
        Sum s;
        if (!level(head_, tail_, 0, s)) return;
        switch (s.kind) {
        case Sum::Kind::Constant:
            p_.result = Program::Result::Constant;
            p_.constant = s.constant;
            break;
        case Sum::Kind::Single:
            p_.result = Program::Result::Slot;
            p_.resultSlot = s.single.ref;
            break;
        case Sum::Kind::Accumulated: p_.result = Program::Result::Accumulator; break;
        }
    }

    const ExactRefusal& refusal() const { return refusal_; }

private:
    Program& p_;
    char sep_;
    bool exact_;
    ExactRefusal refusal_;
    std::vector<Cell> cells_;
    std::vector<std::int32_t> match_;
    std::vector<std::int32_t> semicolon_;
    std::vector<Num> values_;
    std::vector<std::pair<std::int32_t, Cut>> pieces_;
    std::vector<std::pair<int, std::int32_t>> names_;
    std::int32_t head_ = 0, tail_ = 0;

    Cell& cell(std::int32_t i) { return cells_[static_cast<size_t>(i)]; }
    std::int32_t next(std::int32_t i) const { return cells_[static_cast<size_t>(i)].next; }
    std::int32_t prev(std::int32_t i) const { return cells_[static_cast<size_t>(i)].prev; }
    bool isChar(std::int32_t i, char ch) const {
        const Cell& c = cells_[static_cast<size_t>(i)];
        return c.kind == Kind::Char && c.ch == ch;
    }
    bool isMark(std::int32_t i) const { return isChar(i, '#'); }

    size_t position(std::int32_t i) const {
        std::uint32_t o = cells_[static_cast<size_t>(i)].origin;
        return o == NoOrigin ? std::string::npos : o;
    }

    // The text a cell stands for, as far as it is known here.
    std::string symbolOf(std::int32_t i) const {
        const Cell& c = cells_[static_cast<size_t>(i)];
        if (c.kind == Kind::Char) return std::string(1, c.ch);
        if (c.kind == Kind::X) return "x";
        const Num& v = values_[static_cast<size_t>(c.value)];
        return v.isConst ? formatGeneral(v.raw, sep_) : std::string();
    }

    // Removes the cells first..last, which follow one another.
    void unlink(std::int32_t first, std::int32_t last) {
        const std::int32_t before = prev(first), after = next(last);
        for (std::int32_t c = first;; c = next(c)) {
            cell(c).alive = false;
            if (c == last) break;
        }
        cell(before).next = after;
        cell(after).prev = before;
    }

    // Puts "#", the number and "#" after the cell `after`; returns the closing mark.
    std::int32_t put(std::int32_t after, const Num& v, std::uint32_t origin) {
        values_.push_back(v);
        const auto first = static_cast<std::int32_t>(cells_.size());
        const std::int32_t following = next(after);
        for (int i = 0; i < 3; ++i) {
            Cell c;
            c.origin = origin;
            c.prev = i == 0 ? after : first + i - 1;
            c.next = i == 2 ? following : first + i + 1;
            if (i == 1) {
                c.kind = Kind::Value;
                c.value = static_cast<std::int32_t>(values_.size()) - 1;
            } else {
                c.ch = '#';
            }
            cells_.push_back(c);
        }
        cell(after).next = first;
        cell(following).prev = first + 2;
        return first + 2;
    }

    // ---- the numbers of the exact reading ------------------------------------

    // The cells of a prepared text, each number between marks one value cell
    // between two marks; false when a number is refused. A "#" typed into the
    // text pairs with the next one as marks do.
    bool exactCells(std::string_view s) {
        for (size_t i = 0; i < s.size();) {
            if (s[i] != '#') {
                Cell c;
                c.origin = static_cast<std::uint32_t>(i);
                c.ch = s[i++];
                cells_.push_back(c);
                continue;
            }
            size_t j = s.find('#', i + 1);
            if (j == std::string_view::npos) j = s.size();
            Num v;
            if (!exactNumber(s.substr(i + 1, j - i - 1), i + 1, v)) return false;
            values_.push_back(v);
            for (int k = 0; k < 3; ++k) {
                Cell c;
                c.origin = static_cast<std::uint32_t>(i + 1);
                if (k == 1) {
                    c.kind = Kind::Value;
                    c.value = static_cast<std::int32_t>(values_.size()) - 1;
                } else {
                    c.ch = '#';
                }
                cells_.push_back(c);
            }
            i = j + 1;
        }
        return true;
    }

    // The number text t, which starts at `at`: x, pi, e or a decimal number,
    // perhaps in E-notation. Only a typed "#" puts x, pi or e into a number
    // text with other characters, which has no meaning as a real function.
    bool exactNumber(std::string_view t, size_t at, Num& out) {
        out = Num{};
        out.isConst = false;
        out.rounded = true;
        if (t == "x") {
            p_.hasX = p_.readsX = true;
            out.ref = XSlot;
            return true;
        }
        ExactNumber n;
        if (t.size() == 1 && t[0] == PiMark) {
            n.pi = true;
        } else if (t.size() == 1 && t[0] == EMark) {
            n.e = true;
        } else {
            const auto refuse = [&](Refusal::Kind kind) {
                refusal_ = {kind, at, at + t.size() - 1, true};
                return false;
            };
            if (t.find('x') != std::string_view::npos || t.find(PiMark) != std::string_view::npos ||
                t.find(EMark) != std::string_view::npos)
                return refuse(Refusal::Kind::Joined);
            // The mantissa, then perhaps "e", a sign and the exponent's digits.
            const size_t e = t.find('e');
            const std::string_view mantissa = t.substr(0, e);
            int points = 0;
            for (char c : mantissa) {
                if (c == sep_) {
                    ++points;
                    n.digits.push_back('.');
                } else if (c >= '0' && c <= '9') {
                    n.digits.push_back(c);
                } else {
                    return refuse(Refusal::Kind::Unreadable);  // letters after a typed "#"
                }
            }
            if (points > 1 || n.digits.empty() || n.digits == ".") return refuse(Refusal::Kind::Unreadable);
            if (n.digits.front() == '.') n.digits.insert(n.digits.begin(), '0');
            if (n.digits.back() == '.') n.digits.pop_back();
            if (e != std::string_view::npos) {
                std::string_view exponent = t.substr(e + 1);
                std::string sign;
                if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
                    if (exponent[0] == '-') sign = "-";
                    exponent.remove_prefix(1);
                }
                if (exponent.empty() || exponent.find_first_not_of("0123456789") != std::string_view::npos)
                    return refuse(Refusal::Kind::Unreadable);
                n.digits += "e" + sign + std::string(exponent);
            }
        }
        p_.numbers.push_back(std::move(n));
        out.ref = ~static_cast<Ref>(p_.numbers.size() - 1);
        return true;
    }

    // The exact reading has no real function for the text: the step at cell
    // `at` (the end when it is the tail) cannot be taken.
    bool refuse(Refusal::Kind kind, std::int32_t at) {
        refusal_ = {kind, position(at), 0, false};
        return false;
    }

    // ---- what the steps emit -------------------------------------------------

    std::int32_t site(FailureReason reason, std::int32_t at, std::string symbol) {
        p_.sites.push_back(FailureInfo{reason, position(at), std::move(symbol)});
        return static_cast<std::int32_t>(p_.sites.size()) - 1;
    }

    // The evaluation fails here for every x: nothing after it is reached.
    bool fail(FailureReason reason, std::int32_t at, std::string symbol) {
        if (exact_) return refuse(Refusal::Kind::Unreadable, at);
        Op op{Code::Fail};
        op.site = site(reason, at, std::move(symbol));
        p_.ops.push_back(op);
        return false;
    }

    // An arithmetic error here for every x.
    bool raise(ops::Status s) {
        Op op{Code::Throw};
        op.fn = static_cast<std::uint8_t>(ops::errorKind(s));
        p_.ops.push_back(op);
        return false;
    }

    Ref refOf(const Num& v) {
        if (!v.isConst) return v.ref;
        p_.constants.push_back(v.value);
        return ~static_cast<Ref>(p_.constants.size() - 1);
    }

    Num emit(Code code, int fn, Ref a, Ref b, std::int32_t siteIndex) {
        Op op{code};
        op.fn = static_cast<std::uint8_t>(fn);
        op.a = a;
        op.b = b;
        op.dst = p_.slotCount++;
        op.site = siteIndex;
        p_.ops.push_back(op);
        Num r;
        r.isConst = false;
        r.ref = op.dst;
        r.producer = static_cast<std::int32_t>(p_.ops.size()) - 1;
        r.rounded = true;
        return r;
    }

    static Num constantResult(long double raw) {
        Num r;
        r.raw = raw;
        r.value = roundToValueText(raw);
        return r;
    }

    // A step whose operands are all known is done now.
    bool folded(ops::Status s, long double out, FailureReason reason, std::int32_t at, std::string_view symbol,
                Num& r) {
        if (s == ops::Status::Fail) return fail(reason, at, std::string(symbol));
        if (s != ops::Status::Ok) return raise(s);
        r = constantResult(out);
        return true;
    }

    // The slot that will hold the value whose text was put for v.
    Ref rawSlot(const Num& v) {
        if (v.producer < 0) return v.ref;
        Op& op = p_.ops[static_cast<size_t>(v.producer)];
        if (op.raw < 0) op.raw = p_.slotCount++;
        return op.raw;
    }

    // ---- reading operands ----------------------------------------------------

    static std::string cut(std::string s, Cut c) {
        if (s.empty() || c == Cut::Whole) return s;
        return c == Cut::DropFirst ? s.substr(1) : s.substr(0, s.size() - 1);
    }

    // Reads the number made of pieces_. An empty text fails with emptyReason, and
    // so does one that does not read when it was not between marks (unmarked).
    bool read(std::int32_t at, FailureReason emptyReason, std::int32_t reasonAt, std::string_view symbol, bool unmarked,
              Num& out) {
        if (exact_) {
            // Every number of the exact reading is one value cell between marks.
            if (pieces_.size() == 1 && pieces_[0].second == Cut::Whole && cell(pieces_[0].first).kind == Kind::Value) {
                out = values_[static_cast<size_t>(cell(pieces_[0].first).value)];
                return true;
            }
            return fail(emptyReason, reasonAt, std::string(symbol));
        }
        if (pieces_.empty()) return fail(emptyReason, reasonAt, std::string(symbol));
        if (pieces_.size() == 1 && pieces_[0].second == Cut::Whole) {
            const Cell& c = cell(pieces_[0].first);
            if (c.kind == Kind::X) {
                p_.readsX = true;
                out = Num{};
                out.isConst = false;
                out.ref = XSlot;
                out.rounded = true;
                return true;
            }
            if (c.kind == Kind::Value) {
                out = values_[static_cast<size_t>(c.value)];
                return true;
            }
        }
        bool known = true;
        for (const auto& [i, c] : pieces_) {
            const Cell& k = cell(i);
            if (k.kind == Kind::X || (k.kind == Kind::Value && !values_[static_cast<size_t>(k.value)].isConst))
                known = false;
        }
        if (known) {
            std::string text;
            for (const auto& [i, c] : pieces_) {
                const Cell& k = cell(i);
                if (k.kind == Kind::Char) text.push_back(k.ch);
                else text += cut(formatGeneral(values_[static_cast<size_t>(k.value)].raw, sep_), c);
            }
            auto v = parseDecimalNumber(text, sep_);
            if (!v && unmarked) return fail(emptyReason, reasonAt, std::string(symbol));
            if (!v) return fail(FailureReason::UnreadableNumber, at, text);
            out = Num{};
            out.value = out.raw = *v;
            return true;
        }
        // Joins characters of the formula with a value text of this evaluation.
        std::vector<Piece> t;
        for (const auto& [i, c] : pieces_) {
            const Cell& k = cell(i);
            Piece piece;
            piece.cut = c;
            if (k.kind == Kind::Char) {
                if (!t.empty() && t.back().kind == Piece::Kind::Text) {
                    t.back().text.push_back(k.ch);
                    continue;
                }
                piece.text.assign(1, k.ch);
            } else if (k.kind == Kind::X) {
                piece.kind = Piece::Kind::X;
            } else if (const Num& v = values_[static_cast<size_t>(k.value)]; v.isConst) {
                piece.text = cut(formatGeneral(v.raw, sep_), c);
                piece.cut = Cut::Whole;
            } else {
                piece.kind = Piece::Kind::Raw;
                piece.slot = rawSlot(v);
            }
            t.push_back(std::move(piece));
        }
        p_.templates.push_back(std::move(t));
        out = emit(Code::Read, 0, 0, static_cast<Ref>(p_.templates.size()) - 1,
                   unmarked ? site(emptyReason, reasonAt, std::string(symbol))
                            : site(FailureReason::UnreadableNumber, at, std::string()));
        out.producer = -1;
        out.rounded = false;
        return true;
    }

    // The number whose opening mark should be m (not examined): from the cell
    // after m up to the next mark or the end, which are removed with m. after is
    // the cell behind them.
    bool takeAfter(std::int32_t m, std::int32_t end, FailureReason emptyReason, std::int32_t reasonAt,
                   std::string_view symbol, Num& out, std::int32_t& after) {
        pieces_.clear();
        if (cell(m).kind != Kind::Char) pieces_.emplace_back(m, Cut::DropFirst);
        std::int32_t c = next(m);
        while (c != end && !isMark(c)) {
            pieces_.emplace_back(c, Cut::Whole);
            c = next(c);
        }
        const std::int32_t last = c == end ? prev(end) : c;
        after = c == end ? end : next(c);
        if (!read(m, emptyReason, reasonAt, symbol, !isMark(m) && emptyReason != FailureReason::UnreadableNumber, out))
            return false;
        unlink(m, last);
        return true;
    }

    // The number whose closing mark should stand just before op (not examined):
    // back to the previous mark, which is removed with it.
    bool takeBefore(std::int32_t op, std::int32_t begin, std::string_view symbol, Num& out) {
        const std::int32_t u = prev(op);
        if (u == begin) return fail(FailureReason::MissingNumberBefore, op, std::string(symbol));
        std::int32_t k = prev(u);
        while (k != begin && !isMark(k)) k = prev(k);
        if (k == begin) return fail(FailureReason::MissingNumberBefore, op, std::string(symbol));
        pieces_.clear();
        for (std::int32_t c = next(k); c != u; c = next(c)) pieces_.emplace_back(c, Cut::Whole);
        if (cell(u).kind != Kind::Char) pieces_.emplace_back(u, Cut::DropLast);
        if (!read(k, FailureReason::MissingNumberBefore, op, symbol, !isMark(u), out)) return false;
        unlink(k, u);
        return true;
    }

    // Puts the result of the step at op in place of op.
    std::int32_t replace(std::int32_t op, const Num& r) {
        const std::int32_t before = prev(op);
        const std::uint32_t origin = cell(op).origin;
        unlink(op, op);
        return put(before, r, origin);
    }

    // ---- the stages ----------------------------------------------------------

    // The text strictly between the cells begin and end.
    bool level(std::int32_t begin, std::int32_t end, int depth, Sum& out) {
        return parentheses(begin, end, depth) && functions(begin, end) && powers(begin, end) &&
               products(begin, end) && sums(begin, end, out);
    }

    bool parentheses(std::int32_t begin, std::int32_t end, int depth) {
        for (std::int32_t c = next(begin); c != end;) {
            if (!isChar(c, '(')) {
                c = next(c);
                continue;
            }
            const std::int32_t close = match_[static_cast<size_t>(c)];
            const std::int32_t innerEnd = close >= 0 ? close : end;
            if (exact_ && depth + 1 > MaxExactDepth) return refuse(Refusal::Kind::TooDeep, next(c));
            if (depth + 1 > MaxDepth) return fail(FailureReason::TooDeep, c, "(");
            // Nothing after an open bracket: it is the bracket that is wrong.
            if (close < 0 && next(c) == end) return fail(FailureReason::UnclosedBracket, c, "(");
            std::int32_t first = c;  // the first cell that the result replaces
            const int several = severalBefore(c, begin, first);
            Num v;
            if (several >= 0) {
                if (!arguments(several, c, innerEnd, first, depth, v)) return false;
            } else {
                Sum s;
                if (!level(c, innerEnd, depth + 1, s)) return false;
                v = valueOf(s);
            }
            const std::int32_t before = prev(first);
            const std::int32_t after = close >= 0 ? next(close) : end;
            const std::uint32_t origin = cell(first).origin;
            for (std::int32_t k = first; k != c; k = next(k)) cell(k).alive = false;
            cell(c).alive = false;
            if (close >= 0) cell(close).alive = false;
            cell(before).next = after;
            cell(after).prev = before;
            c = next(put(before, v, origin));
        }
        return true;
    }

    // The number that a bracket's sum puts in its place.
    Num valueOf(const Sum& s) {
        Num v;
        switch (s.kind) {
        case Sum::Kind::Constant: v = constantResult(s.constant); break;
        case Sum::Kind::Single:
            v = s.single;  // its own rounding: putting it changes nothing
            v.producer = -1;
            break;
        case Sum::Kind::Accumulated: v = emit(Code::SumEnd, 0, 0, 0, -1); break;
        }
        return v;
    }

    // The function of several arguments whose name ends just before the
    // bracket c, with first its first letter; -1 when none does.
    int severalBefore(std::int32_t c, std::int32_t begin, std::int32_t& first) const {
        for (int fn = 0; fn < ops::SeveralCount; ++fn) {
            const std::string_view name = ops::SeveralName[fn];
            std::int32_t k = c;
            size_t n = name.size();
            while (n > 0) {
                k = prev(k);
                if (k == begin || !isChar(k, name[n - 1])) break;
                --n;
            }
            if (n == 0) {
                first = k;
                return fn;
            }
        }
        return -1;
    }

    // The arguments of the function fn in the bracket c, each between two ";"
    // or a ";" and the bracket, and the function of them.
    bool arguments(int fn, std::int32_t c, std::int32_t innerEnd, std::int32_t name, int depth, Num& out) {
        const std::string_view symbol = ops::SeveralName[fn];
        const std::int32_t second = semicolon_[static_cast<size_t>(c)];
        if (fn == static_cast<int>(ops::Several::Mod) && (second < 0 || semicolon_[static_cast<size_t>(second)] >= 0))
            return fail(FailureReason::TwoArguments, name, std::string(symbol));
        if (second < 0) return fail(FailureReason::SeparateArguments, name, std::string(symbol));
        bool firstArgument = true;
        for (std::int32_t from = c;;) {
            const std::int32_t to = semicolon_[static_cast<size_t>(from)] >= 0 ? semicolon_[static_cast<size_t>(from)] : innerEnd;
            // An argument with nothing in it, named where it ends (or after
            // its ";" when the text ends there).
            if (next(from) == to)
                return fail(FailureReason::Empty, position(to) == std::string::npos ? from : to, ";");
            Sum s;
            if (!level(from, to, depth + 1, s)) return false;
            const Num v = valueOf(s);
            if (firstArgument) {
                out = v;
                firstArgument = false;
            } else if (out.isConst && v.isConst) {
                long double r = 0;
                const ops::Status st = ops::several(fn, out.value, v.value, r);
                if (!folded(st, r, FailureReason::TinyDivisor, name, symbol, out)) return false;
            } else {
                out = emit(Code::Several, fn, refOf(out), refOf(v),
                           site(FailureReason::TinyDivisor, name, std::string(symbol)));
            }
            if (to == innerEnd) break;
            from = to;
        }
        return true;
    }

    // The name of row fn starting at c; last is its final letter.
    bool spells(std::int32_t c, std::int32_t end, std::string_view name, std::int32_t& last) const {
        for (char ch : name) {
            if (c == end || !isChar(c, ch)) return false;
            last = c;
            c = next(c);
        }
        return true;
    }

    bool functions(std::int32_t begin, std::int32_t end) {
        // A step only removes text and puts marked numbers, so no name appears
        // that was not there when the stage began: one scan finds them all.
        names_.clear();
        std::int32_t last = 0;
        for (std::int32_t c = next(begin); c != end; c = next(c)) {
            const Cell& k = cell(c);
            if (k.kind != Kind::Char || !NameStarts.at[static_cast<unsigned char>(k.ch)]) continue;
            for (int fn = 0; fn < ops::FunctionCount; ++fn)
                if (spells(c, end, ops::FunctionName[fn], last)) names_.emplace_back(fn, c);
            // A function of several arguments without its bracket.
            for (int fn = 0; fn < ops::SeveralCount; ++fn)
                if (const std::string_view name = ops::SeveralName[fn]; spells(c, end, name, last)) {
                    if (next(last) != end && isMark(next(last)))
                        return fail(fn == static_cast<int>(ops::Several::Mod) ? FailureReason::TwoArguments
                                                                               : FailureReason::SeparateArguments,
                                    c, std::string(name));
                    return fail(FailureReason::MissingNumberAfter, c, std::string(name));
                }
        }
        // The latest row first, each at its leftmost occurrence still in the text.
        for (int fn = ops::FunctionCount - 1; fn >= 0; --fn) {
            const std::string_view name = ops::FunctionName[fn];
            for (const auto& [row, c] : names_) {
                if (row != fn || !cell(c).alive || !spells(c, end, name, last)) continue;
                const std::int32_t m = next(last);
                if (m == end) return fail(FailureReason::MissingNumberAfter, c, std::string(name));
                Num arg;
                std::int32_t after;
                if (!takeAfter(m, end, FailureReason::MissingNumberAfter, c, name, arg, after)) return false;
                const std::int32_t before = prev(c);
                const std::uint32_t origin = cell(c).origin;
                unlink(c, last);
                Num r;
                if (arg.isConst) {
                    long double out = 0;
                    const ops::Status s = ops::function(fn, arg.value, out);
                    if (!folded(s, out, FailureReason::OutsideDomain, c, name, r)) return false;
                } else {
                    r = emit(Code::Function, fn, arg.ref, 0,
                             site(FailureReason::OutsideDomain, c, std::string(name)));
                }
                put(before, r, origin);
            }
        }
        return true;
    }

    bool powers(std::int32_t begin, std::int32_t end) {
        for (std::int32_t c = next(begin); c != end;) {
            if (!isChar(c, '^')) {
                c = next(c);
                continue;
            }
            const std::int32_t m = next(c);
            if (m == end) return fail(FailureReason::MissingNumberAfter, c, "^");
            Num exponent, base;
            std::int32_t after;
            if (!takeAfter(m, end, FailureReason::MissingNumberAfter, c, "^", exponent, after)) return false;
            if (!takeBefore(c, begin, "^", base)) return false;
            Num r;
            if (exponent.isConst && base.isConst) {
                switch (ops::powerGuard(base.value, exponent.value)) {
                case ops::PowerFailure::NegativeBase: return fail(FailureReason::NegativeBase, c, "^");
                case ops::PowerFailure::TinyBase: return fail(FailureReason::TinyBase, c, "^");
                case ops::PowerFailure::None: break;
                }
                long double out = 0;
                const ops::Status s = ops::power(base.value, exponent.value, out);
                if (!folded(s, out, FailureReason::NegativeBase, c, "^", r)) return false;
            } else {
                // The reason is the guard's, found during evaluation.
                r = emit(Code::Power, 0, refOf(base), refOf(exponent), site(FailureReason::NegativeBase, c, "^"));
            }
            c = next(replace(c, r));
        }
        return true;
    }

    bool products(std::int32_t begin, std::int32_t end) {
        for (std::int32_t c = next(begin); c != end;) {
            if (!isChar(c, '*') && !isChar(c, '/')) {
                c = next(c);
                continue;
            }
            const bool divide = isChar(c, '/');
            const std::string_view symbol = divide ? "/" : "*";
            const std::int32_t m = next(c);
            if (m == end) return fail(FailureReason::MissingNumberAfter, c, std::string(symbol));
            Num right, left;
            std::int32_t after;
            if (!takeAfter(m, end, FailureReason::MissingNumberAfter, c, symbol, right, after)) return false;
            if (!takeBefore(c, begin, symbol, left)) return false;
            Num r;
            if (right.isConst && left.isConst) {
                long double out = 0;
                ops::Status s = divide ? ops::divide(left.value, right.value, out)
                                       : ops::multiply(left.value, right.value, out);
                if (!folded(s, out, FailureReason::TinyDivisor, c, symbol, r)) return false;
            } else {
                r = emit(divide ? Code::Divide : Code::Multiply, 0, refOf(left), refOf(right),
                         divide ? site(FailureReason::TinyDivisor, c, "/") : -1);
            }
            c = next(replace(c, r));
        }
        return true;
    }

    bool sums(std::int32_t begin, std::int32_t end, Sum& out) {
        long double acc = 0;  // the known part, while no term depends on x
        bool started = false, haveSingle = false;
        Num single;
        auto start = [&] {
            Op op{Code::SumBegin};
            p_.constants.push_back(acc);
            op.a = ~static_cast<Ref>(p_.constants.size() - 1);
            p_.ops.push_back(op);
            if (haveSingle) {
                Op add{Code::SumAdd};
                add.a = single.ref;
                p_.ops.push_back(add);
                haveSingle = false;
            }
            started = true;
        };
        for (std::int32_t c = next(begin);;) {
            bool negative = false;
            std::int32_t sign = -1;
            while (c != end && !isMark(c)) {
                if (isChar(c, '-')) negative = !negative;
                else if (!isChar(c, '+')) return fail(FailureReason::UnexpectedCharacter, c, symbolOf(c));
                sign = c;
                c = next(c);
            }
            if (c == end) {
                // The exact reading's place: the end after a sign, else the
                // ")" or the end that closes the empty text.
                if (exact_) return refuse(Refusal::Kind::Unreadable, sign >= 0 ? tail_ : end);
                if (sign >= 0) return fail(FailureReason::MissingNumberAfter, sign, symbolOf(sign));
                return fail(FailureReason::Empty, begin, begin == head_ ? "" : "()");
            }
            Num v;
            std::int32_t after;
            if (!takeAfter(c, end, FailureReason::UnreadableNumber, c, "", v, after)) return false;
            if (exact_) {
                // The terms in their order: the first negated or as it is, each
                // further one added or subtracted.
                if (!started && !haveSingle && !negative) {
                    haveSingle = true;
                    single = v;
                } else {
                    bool taken = false;  // the first term, negated
                    if (!started) {
                        Op op{Code::SumBegin};
                        op.a = haveSingle ? single.ref : v.ref;
                        op.fn = haveSingle ? 0 : 1;
                        p_.ops.push_back(op);
                        started = true;
                        taken = !haveSingle;
                        haveSingle = false;
                    }
                    if (!taken) {
                        Op op{negative ? Code::SumSub : Code::SumAdd};
                        op.a = v.ref;
                        p_.ops.push_back(op);
                    }
                }
            } else if (!started && !haveSingle && v.isConst) {
                if (ops::Status s = ops::accumulate(acc, negative, v.value); s != ops::Status::Ok) return raise(s);
            } else if (!started && !haveSingle && !negative && acc == 0 && v.rounded) {
                haveSingle = true;  // 0 + v is v: no step needed unless more terms follow
                single = v;
            } else {
                if (!started) start();
                Op op{negative ? Code::SumSub : Code::SumAdd};
                op.a = refOf(v);
                p_.ops.push_back(op);
            }
            if (after == end) break;
            c = after;
        }
        if (started) out.kind = Sum::Kind::Accumulated;
        else if (haveSingle) out.kind = Sum::Kind::Single, out.single = single;
        else out.kind = Sum::Kind::Constant, out.constant = acc;
        return true;
    }
};

}  // namespace

Program compileText(std::string_view text, char separator, bool xIsVariable) {
    Program p;
    Compiler(text, separator, xIsVariable, /*exact=*/false, p).run();
    return p;
}

Program readExact(std::string_view typed, char separator) {
    std::string prepared(typed);
    std::vector<size_t> origins;
    prepareText(prepared, "x", separator, &origins, true);
    Program p;
    Compiler compiler(prepared, separator, /*xIsVariable=*/true, /*exact=*/true, p);
    compiler.run();
    const ExactRefusal& r = compiler.refusal();
    if (r.kind == Refusal::Kind::None) return p;

    // The place in the text as typed.
    auto origin = [&](size_t i) { return i < origins.size() ? origins[i] : typed.size(); };
    const size_t from = std::min(origin(r.first), typed.size());
    size_t length = 1;
    if (r.number) {
        size_t to = origin(r.last) + 1;
        if (r.last >= r.first && prepared[r.last] == PiMark) {  // the mark stands for the two letters of pi
            while (to < typed.size() && typed[to] == ' ') ++to;
            to = std::min(to + 1, typed.size());
        }
        length = to >= from ? to - from : std::string_view::npos;  // an empty number after a typed "#": the rest
    }
    Program refused;
    refused.separator = separator;
    refused.source = p.source;
    refused.refusal = {r.kind, from, std::string(typed.substr(from, length))};
    return refused;
}

}  // namespace qv::Recognition::detail
