#pragma once
// The numbers a move of the view writes into the step, grid step and centre
// fields: short enough to read at a glance, and chosen so that zooming out
// and back in comes back to the same fields.

#include <string>

namespace qv {

// v rounded to digits significant decimal digits (0 stays 0, a value that is
// not finite is returned as it is).
long double roundSignificant(long double v, int digits);

// The step after index notches of the wheel from base (positive: closer, the
// step 1.25 times smaller a notch), to 3 significant digits. The step of a
// notch comes from base and the count, never from the step before it, so
// that the same count gives the same step whichever way it was reached.
long double notchStep(long double base, int index);

// The grid step of the form 1, 2 or 5 x 10^k whose spacing at step (world
// units per pixel) lies nearest to referencePixels on a logarithmic scale,
// and at least 10 pixels; 0 for a step of 0 or one that is not finite.
long double gridStepNearest(long double step, long double referencePixels);

// The shortest decimal text (fewest significant digits) of a value within
// tolerance of v, in the general format of the program's value texts (plain
// from 10^-4 up to below 10^15, else with an E exponent), with sep as the
// decimal separator.
std::string shortestTextWithin(long double v, long double tolerance, char sep);

}  // namespace qv
