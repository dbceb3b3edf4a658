/*
 * Carries out the steps of a compiled formula in order, for a single x or for several x values
 * side by side. Values pass between steps through a table of slots, with x in one of them, while
 * constants are read from the program and a running sum is kept in a separate accumulator. A
 * step's result is rounded before later arithmetic uses it. Failures and arithmetic errors end a
 * run early and come back as an EvalResult. The side-by-side form handles plain arithmetic and
 * hands any x that gets into trouble back to the single form.
 */
#include "expr/FormulaEvaluation.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/NumberFormat.h"
#include "expr/FormulaOps.h"
#include "expr/ValueRounding.h"

namespace qv::Recognition::detail {

namespace {

EvalResult failure(FailureReason reason) {
    EvalResult r;
    r.status = EvalStatus::Failure;
    r.reason = reason;
    return r;
}

// Meant for arithmetic statuses: errorKind turns whatever is not Overflow or DivisionByZero into
// InvalidOperation, so a Fail has to be handled before calling this.
EvalResult error(ops::Status s) {
    EvalResult r;
    r.status = EvalStatus::ArithmeticError;
    r.error = ops::errorKind(s);
    return r;
}

// Copies the prepared record of the site, position included, then overwrites its reason. An empty
// symbol leaves the one stored with the site in place.
EvalResult failureAt(const Program& p, std::int32_t site, FailureReason reason, FailureInfo* why,
                     std::string symbol = {}) {
    if (why) {
        *why = p.sites[static_cast<size_t>(site)];
        why->reason = reason;
        if (!symbol.empty()) why->symbol = std::move(symbol);
    }
    return failure(reason);
}

std::string cut(std::string s, Cut c) {
    // The empty test must come first: substr(1) would throw on an empty string, and size() - 1
    // would wrap around. Otherwise "-2.5" becomes "2.5" with DropFirst and "-2." with the
    // remaining choice.
    if (s.empty() || c == Cut::Whole) return s;
    return c == Cut::DropFirst ? s.substr(1) : s.substr(0, s.size() - 1);
}

// An x without a finite value text ("INF", "NAN") goes the way of the text.
EvalResult throughText(const Program& p, long double x, FailureInfo* why) {
    FailureInfo info;
    try {
        // Evaluates the source text afresh with x written into it, so none of the compiled steps
        // are used.
        CalcResult c = CalcFormula(PutX(p.source, x, p.separator), p.separator, &info);
        if (c.ok) {
            EvalResult r;
            r.status = EvalStatus::Value;
            r.value = c.value;
            return r;
        }
    } catch (const ArithmeticError& e) {
        // The text route throws its arithmetic errors; they become a result here, as run reports
        // its own.
        return error(ops::statusOf(e.kind()));
    }
    if (why) {
        *why = info;
        why->position = std::string::npos;  // a position in the substituted text would mislead
    }
    return failure(info.reason);
}

}  // namespace

EvalResult run(const Program& p, long double x, FailureInfo* why) {
    if (p.hasX && !std::isfinite(x)) return throughText(p, x, why);

    // Programs of up to 48 slots stay on the stack; larger ones pay for a heap allocation on each
    // run.
    constexpr std::int32_t SmallSlots = 48;
    long double small[SmallSlots];
    std::vector<long double> large;
    long double* s = small;
    if (p.slotCount > SmallSlots) {
        large.resize(static_cast<size_t>(p.slotCount));
        s = large.data();
    }
    // Arithmetic steps see x already rounded. This must precede the loop, whose steps may read the
    // slot straight away.
    if (p.readsX) s[XSlot] = roundToValueText(x);
    const long double* k = p.constants.data();
    // One signed number addresses both tables: 0 and up is a slot, a negative one is the
    // complement of a constant's index, so -1 reads k[0] and -3 reads k[2].
    auto get = [&](Ref r) { return r >= 0 ? s[r] : k[~r]; };

    long double acc = 0;
    std::string xText;
    bool haveXText = false;
    for (const Op& op : p.ops) {
        long double out = 0;
        ops::Status st = ops::Status::Ok;
        switch (op.code) {
        case Code::Function:
            st = ops::function(op.fn, get(op.a), out);
            if (st == ops::Status::Fail) return failureAt(p, op.site, FailureReason::OutsideDomain, why);
            break;
        case Code::Power: {
            const long double base = get(op.a), exponent = get(op.b);
            // The guard comes before ops::power, which relies on it. A base of -8 with exponent
            // 0.5 has a fractional part of 0.5 and stops here as NegativeBase.
            switch (ops::powerGuard(base, exponent)) {
            case ops::PowerFailure::NegativeBase: return failureAt(p, op.site, FailureReason::NegativeBase, why);
            case ops::PowerFailure::TinyBase: return failureAt(p, op.site, FailureReason::TinyBase, why);
            case ops::PowerFailure::None: break;
            }
            st = ops::power(base, exponent, out);
            break;
        }
        case Code::Multiply: st = ops::multiply(get(op.a), get(op.b), out); break;
        case Code::Divide:
            st = ops::divide(get(op.a), get(op.b), out);
            if (st == ops::Status::Fail) return failureAt(p, op.site, FailureReason::TinyDivisor, why);
            break;
        case Code::Several:
            st = ops::several(op.fn, get(op.a), get(op.b), out);
            if (st == ops::Status::Fail) return failureAt(p, op.site, FailureReason::TinyDivisor, why);
            break;
        // The sum steps skip the storing at the end of the loop, so partial sums stay unrounded.
        // There is a single accumulator: another SumBegin before this sum has been stored would
        // overwrite it.
        case Code::SumBegin: acc = get(op.a); continue;
        case Code::SumAdd:
        case Code::SumSub:
            st = ops::accumulate(acc, op.code == Code::SumSub, get(op.a));
            // Partial sums are checked too, so an overflow midway ends the run even if later terms
            // would have brought the sum back.
            if (st != ops::Status::Ok) return error(st);
            continue;
        // Leaves the switch normally, so the finished sum is rounded and stored like any other
        // result.
        case Code::SumEnd: out = acc; break;
        // Joins pieces of text and computed values into one string and reads that as a number.
        case Code::Read: {
            std::string text;
            for (const Piece& piece : p.templates[static_cast<size_t>(op.b)]) {
                switch (piece.kind) {
                case Piece::Kind::Text: text += piece.text; break;
                case Piece::Kind::X:
                    // x does not change during a run, so its text is made once, on first need. It
                    // comes from x as passed, not from the rounded slot.
                    if (!haveXText) {
                        xText = formatGeneral(x, p.separator);
                        haveXText = true;
                    }
                    text += cut(xText, piece.cut);
                    break;
                case Piece::Kind::Raw: text += cut(formatGeneral(s[piece.slot], p.separator), piece.cut); break;
                }
            }
            auto v = parseDecimalNumber(text, p.separator);
            if (!v) {
                const FailureReason reason = p.sites[static_cast<size_t>(op.site)].reason;
                // The joined text is reported as the symbol for an unreadable number; for other
                // reasons the empty string keeps the site's own symbol.
                return failureAt(p, op.site, reason, why, reason == FailureReason::UnreadableNumber ? text : "");
            }
            // The parsed number is stored as it is, bypassing the rounding below.
            s[op.dst] = *v;
            continue;
        }
        case Code::Fail: return failureAt(p, op.site, p.sites[static_cast<size_t>(op.site)].reason, why);
        // Here op.fn holds an arithmetic error kind, not a row of the function table.
        case Code::Throw: return error(ops::statusOf(static_cast<ArithmeticErrorKind>(op.fn)));
        }
        // Fail has been returned inside the switch by now, so what remains is an arithmetic error.
        if (st != ops::Status::Ok) return error(st);
        // A non-negative op.raw asks for the unrounded value to be kept as well; op.dst gets the
        // rounded one.
        if (op.raw >= 0) s[op.raw] = out;
        s[op.dst] = roundToValueText(out);
    }

    EvalResult r;
    r.status = EvalStatus::Value;
    switch (p.result) {
    case Program::Result::Constant: r.value = p.constant; break;
    case Program::Result::Slot: r.value = s[p.resultSlot]; break;
    // Gives the sum without the rounding a slot value from SumEnd would have had.
    case Program::Result::Accumulator: r.value = acc; break;
    }
    return r;
}

// Whether runMany may take the program lane by lane: only the arithmetic steps,
// which each lane repeats with its own values.
bool runsInLanes(const Program& p) {
    if (!p.hasX) return false;
    for (const Op& op : p.ops)
        if (op.code == Code::Read || op.code == Code::Fail || op.code == Code::Throw) return false;
    return true;
}

void runMany(const Program& p, const long double* x, int n, EvalResult* results) {
    if (n <= 0) return;
    // The arrays below have room for Lanes values per slot, so a larger n is run one by one.
    if (n > Lanes || !runsInLanes(p)) {
        for (int l = 0; l < n; ++l) results[l] = run(p, x[l], nullptr);
        return;
    }
    // Every step is taken for all lanes before the next, so that the lanes'
    // roundings, each a long chain of dependent operations, overlap. A lane
    // that fails or meets an error is taken again alone at the end, which
    // gives its failure exactly as run does.
    constexpr std::int32_t SmallSlots = 48;
    // The lanes of one slot lie next to each other: slot r of lane l is at r * Lanes + l, so slot
    // 2 of lane 3 is element 19.
    long double small[SmallSlots * Lanes];
    std::vector<long double> large;
    long double* s = small;
    if (p.slotCount > SmallSlots) {
        large.resize(static_cast<size_t>(p.slotCount) * Lanes);
        s = large.data();
    }
    bool alone[Lanes] = {};
    for (int l = 0; l < n; ++l) {
        // A non-finite x needs the text route, which run chooses, so its lane drops out before the
        // first step.
        if (!std::isfinite(x[l])) alone[l] = true;
        else if (p.readsX) s[XSlot * Lanes + l] = roundToValueText(x[l]);
    }
    const long double* k = p.constants.data();
    auto get = [&](Ref r, int l) { return r >= 0 ? s[r * Lanes + l] : k[~r]; };

    long double acc[Lanes] = {};
    for (const Op& op : p.ops) {
        long double out[Lanes];  // read only for the lanes that computed it
        // Each lane that still goes with the others takes the step; one
        // whose step gives no value goes alone.
        auto each = [&](auto&& step) {
            // alone is tested first, so a lane that dropped out computes nothing further; its
            // slots may be unset or stale.
            for (int l = 0; l < n; ++l)
                if (!alone[l] && step(l) != ops::Status::Ok) alone[l] = true;
        };
        switch (op.code) {
        case Code::Function: each([&](int l) { return ops::function(op.fn, get(op.a, l), out[l]); }); break;
        case Code::Power:
            each([&](int l) {
                const long double base = get(op.a, l), exponent = get(op.b, l);
                // The kind of guard failure can be dropped here, because the later call to run
                // determines it again.
                if (ops::powerGuard(base, exponent) != ops::PowerFailure::None) return ops::Status::Fail;
                return ops::power(base, exponent, out[l]);
            });
            break;
        case Code::Multiply: each([&](int l) { return ops::multiply(get(op.a, l), get(op.b, l), out[l]); }); break;
        case Code::Divide: each([&](int l) { return ops::divide(get(op.a, l), get(op.b, l), out[l]); }); break;
        case Code::Several:
            each([&](int l) { return ops::several(op.fn, get(op.a, l), get(op.b, l), out[l]); });
            break;
        case Code::SumBegin:
            each([&](int l) {
                acc[l] = get(op.a, l);
                return ops::Status::Ok;
            });
            break;
        case Code::SumAdd:
        case Code::SumSub:
            each([&](int l) { return ops::accumulate(acc[l], op.code == Code::SumSub, get(op.a, l)); });
            break;
        case Code::SumEnd:
            each([&](int l) {
                out[l] = acc[l];
                return ops::Status::Ok;
            });
            break;
        // runsInLanes has already turned away programs with these steps.
        case Code::Read:
        case Code::Fail:
        case Code::Throw: break;  // not taken in lanes
        }
        // As in run, sum steps write to the accumulator and have no out value to store.
        if (op.code == Code::SumBegin || op.code == Code::SumAdd || op.code == Code::SumSub) continue;
        for (int l = 0; l < n; ++l) {
            if (alone[l]) continue;
            if (op.raw >= 0) s[op.raw * Lanes + l] = out[l];
            s[op.dst * Lanes + l] = roundToValueText(out[l]);
        }
    }

    for (int l = 0; l < n; ++l) {
        if (alone[l]) {
            // Starts again from the original x, so nothing left over from the lane's partial work
            // enters the result.
            results[l] = run(p, x[l], nullptr);
            continue;
        }
        EvalResult& r = results[l];
        // The caller's array may hold earlier results, so reason and error are reset along with
        // the value.
        r = EvalResult{};
        r.status = EvalStatus::Value;
        switch (p.result) {
        case Program::Result::Constant: r.value = p.constant; break;
        case Program::Result::Slot: r.value = s[p.resultSlot * Lanes + l]; break;
        case Program::Result::Accumulator: r.value = acc[l]; break;
        }
    }
}

}  // namespace qv::Recognition::detail
