#pragma once
// Sine and cosine of the 80-bit type for arguments of everyday size, several
// times faster than the C library's: the argument is reduced by pi/2 held in
// three parts (exact for |x| < 2^20) and the quarter's series summed directly.
// The values lie within QuickTrigSlack / 4 units in the last place of the
// library's; a caller that keeps only what survives the 15-digit rounding uses
// them where ValueRounding says that this distance cannot change the digits,
// and the library's function elsewhere. Internal to the engine.

namespace qv::Recognition {

// Units in the last place that a quick value and the library's may be apart,
// with a margin of four.
constexpr unsigned QuickTrigSlack = 16;

// false where this way does not apply (|x| not in [2^-32, 2^20], or x so close
// to a multiple of pi/2 that the reduced argument would lose digits).
bool quickSine(long double x, long double& y);
bool quickCosine(long double x, long double& y);
bool quickSineCosine(long double x, long double& sine, long double& cosine);

}  // namespace qv::Recognition
