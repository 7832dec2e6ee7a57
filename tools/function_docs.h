// What every operation of the function table computes, on which arguments, and which statuses
// its kernels can return: the text of doc/functions.md, written there by
// tools/gen_function_docs.cpp with the levels, forms and accuracy rows of each function. The
// statuses are checked against the exact-case table by tests/exact/test_documented_statuses.cpp.
//
// One entry per operation and group of element types (an operation whose meaning or statuses
// differ between real and complex elements has one entry for each). Entries are listed in the
// order of the document, grouped by section.
#pragma once

#include <string>
#include <string_view>

#include "qelfx.h"

namespace qxdoc {

// The positive statuses a function can return, as a bit set (StatusOk is always possible).
enum : unsigned {
  // The empty set. status_list prints it as "Ok" alone, and lists then accepts no code but
  // StatusOk.
  kNone = 0,
  // The bits are numbered for this header alone and are not the library's status codes;
  // kStatusNames translates between the two. Each is a distinct power of two, so sets combine with
  // |: kSingularity | kDomain is 4 | 8 = 12. A set without this bit does not promise finite
  // results: the real Mul has kNone and still overflows to an infinity, unreported.
  kOverflow = 1u << 0,
  // The condition behind this bit differs by entry: the real Exp reports subnormal results as well
  // as +0, while Erfc and CdfNorm report only a result of +0.
  kUnderflow = 1u << 1,
  // A pole sets this bit only where the function reports it: the real Ln lists it for x = +-0,
  // while the complex Ln returns -inf there with StatusOk and has kNone.
  kSingularity = 1u << 2,
  // This bit does not imply a NaN result: the real Pow also returns StatusDomain for its pole, x =
  // +-0 with y < 0, where the result is infinite.
  kDomain = 1u << 3,
  // A marker for OperationDoc::half, not a set. With all bits on it cannot collide with a real
  // set, the largest of which is 1 + 2 + 4 + 8 = 15. It has to be resolved through statuses_at
  // first: handed to lists or status_list directly, it would read as all four statuses.
  kSameAsOtherLevels = ~0u,
};

// Ties one bit of a set to the code a kernel returns and to the word the document prints. lists
// searches by code and status_list by bit, so both directions depend on the same rows.
struct StatusName {
  // Exactly one bit, since both functions test it with a plain & against the set.
  unsigned bit;
  // The value defined by qelfx.h, taken from its constant so that the two cannot drift apart.
  int code;
  // The printed form, without the Status prefix that the notes of the entries use.
  const char* name;
};
// The row order is the order in which status_list prints the names. A new status needs both a bit
// in the enum above and a row here; with the bit alone, lists would reject its code and
// status_list would leave it out without any error.
inline constexpr StatusName kStatusNames[] = {
    {kOverflow, StatusOverflow, "Overflow"},
    {kUnderflow, StatusUnderflow, "Underflow"},
    {kSingularity, StatusSingularity, "Singularity"},
    {kDomain, StatusDomain, "Domain"},
};

// Whether a status code is among those of a set (StatusOk always is).
constexpr bool lists(unsigned set, int code) {
  // StatusOk has no bit and no row, so it must be accepted before the search; otherwise it would
  // fall through to the final false.
  if (code == StatusOk) return true;
  // The first row with the code decides, so each code may stand in one row only. For the set
  // kSingularity | kDomain = 12, StatusDomain gives 12 & 8 = 8 and is listed, while StatusOverflow
  // gives 12 & 1 = 0 and is not.
  for (const StatusName& s : kStatusNames)
    if (s.code == code) return (set & s.bit) != 0;
  // A code without a row is rejected whatever the set holds, even when all its bits are on.
  return false;
}

// A set as the document writes it: "Ok, Overflow, Underflow".
inline std::string status_list(unsigned set) {
  // Starting from "Ok" means each later name can bring its own ", " in front, with no test for the
  // first element.
  std::string text = "Ok";
  // Walks the table rather than the bits, so bits without a row are ignored. The set 12 skips
  // Overflow and Underflow and yields "Ok, Singularity, Domain".
  for (const StatusName& s : kStatusNames)
    if (set & s.bit) text += std::string(", ") + s.name;
  return text;
}

// The enumerators keep their default values 0 to 9, which are the positions of their titles in
// kSectionTitles. Inserting or moving one requires the same change in that array.
enum class Section { Arith, Rounding, ExpLog, Roots, Trig, InvTrig, Hyperbolic, Erf, ComplexArith, ComplexFunc };
// Parallel to Section: Roots has the value 3 and its title is the fourth string. The length is
// deduced from the list, so the compiler does not notice a missing title, and Section being a
// scoped enum, an index has to be cast explicitly.
inline constexpr const char* kSectionTitles[] = {
    "Real arithmetic",
    "Rounding and fractional parts",
    "Exponentials and logarithms",
    "Roots and powers",
    "Trigonometric functions",
    "Inverse trigonometric functions",
    "Hyperbolic functions",
    "Error functions and the normal distribution",
    "Complex arithmetic",
    "Complex functions",
};

// An aggregate that kOperations fills by position, so reordering the fields would shift every row.
// The default on the last field is what lets most rows stop after statuses. The strings are plain
// pointers to literals, which keeps the type usable in constant expressions.
struct OperationDoc {
  Section section;
  // Not a key by itself: "Exp", for example, has one entry for real and one for complex elements.
  // Only the name together with an element type identifies an entry.
  const char* op;
  // Separated by exactly one space, because covers cuts at each space and compares the pieces
  // whole; a doubled space would produce an empty piece.
  const char* types;     // the element types it covers, separated by spaces
  const char* computes;  // the formula
  // Free text that nothing in this header compares with the sets below, so a change in what a
  // kernel reports has to be made both here and in statuses or half.
  const char* notes;     // domain, conventions, when each status is returned
  // Holds for every level unless half overrides it. StatusOk is left out because lists and
  // status_list add it themselves.
  unsigned statuses;
  // kNone here is a real override meaning that the half level reports nothing, as in the complex
  // Mul, MulByConj and Div, whose rows end in kOverflow, kNone. Leaving the field out means the
  // opposite: the half level reports the same as the others.
  unsigned half = kSameAsOtherLevels;  // the statuses of the half level (A11, A26), where they differ

  // Resolves the marker, so callers should read the sets through this method rather than from the
  // fields. The caller decides whether its level is the half one.
  unsigned statuses_at(bool half_level) const {
    // The test is against the marker and not against zero, since zero is the valid override kNone.
    // The complex Mul gives 0 for true and 1 for false; the real Exp, whose half is the marker,
    // gives 1 | 2 = 3 for both.
    return half_level && half != kSameAsOtherLevels ? half : statuses;
  }
  // Needs an exact, case-sensitive match of the operation and of one whole word of types.
  bool covers(std::string_view operation, std::string_view type) const {
    // One side is a string_view, so this compares characters; two const char* would compare
    // addresses.
    if (operation != op) return false;
    // rest is the part of the list not yet tried. An empty list never enters the loop and covers
    // nothing.
    for (std::string_view rest = types; !rest.empty();) {
      // The position of the next space, or npos when rest holds the last name.
      const std::size_t end = rest.find(' ');
      // With end = npos, substr takes all of rest, so the last name needs no special case.
      // Comparing whole pieces keeps "32f" from matching inside "32fc", which a substring search
      // would allow. Looking for "64fc" in "32fc 64fc", the first pass has end = 4 and compares
      // "32fc"; the second has rest = "64fc" and matches.
      if (rest.substr(0, end) == type) return true;
      // The npos test is what ends the loop: npos + 1 wraps to 0, and substr(0) would return the
      // same rest again without end.
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return false;
  }
};

using S = Section;
// The per-element complex functions, whose three levels run one computation.
#define QXDOC_ONE_COMPUTATION " One computation in x87 extended precision serves the three levels (the same bits)."
// A macro rather than a constant because the compiler joins adjacent string literals, so the
// sentence can be pasted into a note that remains one const char*. The leading space separates it
// from the sentence before it; notes that consist only of these macros, such as those of the
// complex Sin and Cos, therefore begin with a space.
#define QXDOC_COMPLEX_OVERFLOW \
  " StatusOverflow when a result part is infinite and no input part is a zero, an infinity or a NaN."

inline constexpr OperationDoc kOperations[] = {
    {S::Arith, "Abs", "32f 64f", "|x|", "The sign bit cleared, exact; a signalling NaN comes back quiet with its payload.", kNone},
    {S::Arith, "Add", "32f 64f", "x + y (src1 + src2)", "One IEEE operation, correctly rounded. An overflow gives an infinity, not reported.", kNone},
    {S::Arith, "Sub", "32f 64f", "x - y (src1 - src2)", "One IEEE operation, correctly rounded. An overflow gives an infinity, not reported.", kNone},
    {S::Arith, "Mul", "32f 64f", "x y (src1 times src2)", "One IEEE operation, correctly rounded. Overflow and underflow are not reported.", kNone},
    {S::Arith, "Sqr", "32f 64f", "x^2", "One IEEE product, correctly rounded. An overflow gives +inf, not reported.", kNone},
    {S::Arith, "Div", "32f 64f", "x / y (src1 / src2)",
     "Correctly rounded at full accuracy; the other levels use the processor's reciprocal estimate, so their last bits may differ between processor models. "
     "A zero divisor (+0 or -0, whatever the dividend: 0/0 and NaN/0 too) returns StatusSingularity; overflowing and underflowing quotients are not reported.",
     kSingularity},
    {S::Arith, "Inv", "32f 64f", "1 / x",
     "As Div with the dividend 1: +-0 gives +-inf with StatusSingularity; the overflow of a tiny nonzero x (below 2^-128 or 2^-1024) is not reported.",
     kSingularity},

    {S::Rounding, "Floor", "32f 64f", "floor(x), rounded toward -inf", "Exact; integral values, zeros and infinities unchanged, a NaN quieted.", kNone},
    {S::Rounding, "Ceil", "32f 64f", "ceil(x), rounded toward +inf", "Exact; a zero result keeps the sign of x (Ceil(-0.5) = -0).", kNone},
    {S::Rounding, "Trunc", "32f 64f", "trunc(x), rounded toward zero", "Exact; a zero result keeps the sign of x.", kNone},
    {S::Rounding, "Round", "32f 64f", "x rounded to the nearest integer, halfway cases away from zero", "Exact: Round(2.5) = 3, Round(-0.3) = -0.", kNone},
    {S::Rounding, "Rint", "32f 64f", "x rounded to the nearest integer, halfway cases to even",
     "Exact; to nearest even whatever the caller's rounding mode (Rint(2.5) = 2); raises the inexact flag for a non-integral x.", kNone},
    {S::Rounding, "NearbyInt", "32f 64f", "x rounded to the nearest integer, halfway cases to even",
     "The values of Rint, without raising the inexact flag.", kNone},
    {S::Rounding, "Frac", "32f 64f", "x - trunc(x), with the sign of x", "Exact: Frac(-3) = -0, Frac(+-inf) = +-0, a NaN quieted.", kNone},
    {S::Rounding, "Modf", "32f 64f", "trunc(x) into the first destination and x - trunc(x) into the second, both with the sign of x",
     "Exact: +-inf gives (+-inf, +-0); with both destinations the same array the fractional parts remain.", kNone},

    {S::ExpLog, "Exp", "32f 64f", "e^x",
     "Every x; e^-inf = +0. StatusOverflow (+inf) above 88.7228317 (32f) or 709.782712893384 (64f); StatusUnderflow for a finite x below "
     "-87.3365402 (32f) or -708.3964185322641 (64f), where the result is subnormal or +0.",
     kOverflow | kUnderflow},
    {S::ExpLog, "Expm1", "32f 64f", "e^x - 1",
     "Every x, formed without cancellation near 0 (a tiny x comes back as x); -1 for large negative x. StatusOverflow (+inf) above "
     "88.7228317 (32f) or 709.782712893384 (64f); no underflow is reported.",
     kOverflow},
    {S::ExpLog, "Ln", "32f 64f", "ln x",
     "x > 0; ln(+inf) = +inf. +-0 gives -inf with StatusSingularity; a negative x (and -inf) gives NaN with StatusDomain.",
     kSingularity | kDomain},
    {S::ExpLog, "Log1p", "32f 64f", "ln(1 + x)",
     "x > -1, without the rounding of 1 + x (a tiny x comes back as x). -1 gives -inf with StatusSingularity; x < -1 (and -inf) gives NaN with StatusDomain.",
     kSingularity | kDomain},
    {S::ExpLog, "Log10", "32f 64f", "log10 x",
     "x > 0. +-0 gives -inf with StatusSingularity; a negative x (and -inf) gives NaN with StatusDomain.", kSingularity | kDomain},

    {S::Roots, "Sqrt", "32f 64f", "sqrt(x)",
     "x >= 0; sqrt(-0) = -0. A negative x (and -inf) gives NaN with StatusDomain. No level is correctly rounded: "
     "A24 and A53 can round the wrong way near a halfway point (README.md, Known limits).", kDomain},
    {S::Roots, "InvSqrt", "32f 64f", "1 / sqrt(x)",
     "x > 0; +inf gives +0. +-0 gives +-inf with StatusSingularity; a negative x (and -inf) gives NaN with StatusDomain.",
     kSingularity | kDomain},
    {S::Roots, "Cbrt", "32f 64f", "cbrt(x), the real cube root", "Every x, negative ones too: Cbrt(-x) = -Cbrt(x). Nothing is reported.", kNone},
    {S::Roots, "InvCbrt", "32f 64f", "x^(-1/3), the real reciprocal cube root",
     "Every x, negative ones too (InvCbrt(-x) = -InvCbrt(x)); +-inf gives +-0. +-0 gives +-inf with StatusSingularity.", kSingularity},
    {S::Roots, "Pow2o3", "32f 64f", "|x|^(2/3) = cbrt(x)^2",
     "Every x; the sign never enters (Pow2o3(-8) = 4), +-0 gives +0. Nothing is reported.", kNone},
    {S::Roots, "Pow3o2", "32f 64f", "x^(3/2) = x sqrt(x)",
     "x >= 0; -0 gives +0, an overflow +inf without a report. A negative x (and -inf) gives NaN with StatusDomain. "
     "64f: +0 for every x below 2.8951698254848321e-216, where x^1.5 is still the smallest subnormal down to about 2^-716.667.",
     kDomain},
    {S::Roots, "Hypot", "32f 64f", "sqrt(x^2 + y^2), without overflow or underflow on the way",
     "Every pair; an infinity wins over a NaN (C99). An overflowing result is +inf, not reported. 64f: pairs with huge, tiny, infinite or NaN "
     "parts take a scalar routine within about 0.9 ulp.",
     kNone},
    {S::Roots, "Pow", "32f 64f", "x^y (src1 to the power src2)",
     "The C99 special values (x^0 = 1, 1^y = 1, ...). StatusDomain for a negative finite x with a finite non-integer y (NaN) and for x = +-0 "
     "with y < 0 (+-inf or +inf: the pole is reported as StatusDomain too); overflow and underflow are not reported. 32f A24 rounds a "
     "double within 7.2e-9 of x^y once (up to 0.62 ulp next to halfway points).",
     kDomain},
    {S::Roots, "Powx", "32f 64f", "x^b for one constant b (val)",
     "A general b as in Pow (C99 special values, StatusDomain for a negative x with a non-integer b and for a zero x with b < 0). "
     "Some b take paths of their own: +-0 gives 1 for every x (NaN too), 1 copies x, 2 squares; 3 to 9 and -2 to -4 multiply out (32f A21 "
     "and A11, 64f A50 and A26), the negative ones through Inv; -1, 0.5, -0.5 and 1.5 hand the call to Inv, Sqrt, InvSqrt and Pow3o2 "
     "of the same level (and at 32f A11 and 64f A26 the values nearest 1/3, -1/3 and 2/3 to Cbrt, InvCbrt and Pow2o3, which take real roots "
     "of negative x), with their values and statuses: a zero x with b = -1, or with b = -2 to -4 where they multiply out (and there an x^n that "
     "underflows to 0), gives +inf with StatusSingularity, and where the multiplied-out x^n overflows the reciprocal gives +0 without a "
     "report although x^-n may still be a subnormal (32f A21 and A11 with b = -4 at x = 0x4f81534e: +0 for 2.820e-39; 64f A50 and A26 "
     "with b = -3 at x = 0x554494947c0789b6: +0 for 5.228e-309); (-0)^0.5 = -0, (-0)^-0.5 = -inf.",
     kSingularity | kDomain},

    {S::Trig, "Sin", "32f 64f", "sin x (x in radians)",
     "Every finite x, huge ones reduced exactly; Sin(-x) = -Sin(x). +-inf gives NaN with StatusDomain; a NaN comes back quiet, unreported.", kDomain},
    {S::Trig, "Cos", "32f 64f", "cos x", "Every finite x, huge ones reduced exactly. +-inf gives NaN with StatusDomain; a NaN comes back quiet, unreported.",
     kDomain},
    {S::Trig, "SinCos", "32f 64f", "sin x into the first destination and cos x into the second",
     "As Sin and Cos; the sines are stored first, so with both destinations the same array the cosines remain. +-inf gives NaN in both with StatusDomain.",
     kDomain},
    {S::Trig, "Tan", "32f 64f", "tan x",
     "No pole is reported: next to an odd multiple of pi/2 the result is a large finite value with StatusOk. +-inf gives NaN with StatusDomain. "
     "32f A11 and the arguments above 128000 of 64f A50 and A26 follow the processor's reciprocal estimate in their last bits.",
     kDomain},
    {S::Trig, "CIS", "32fc 64fc", "cos x + i sin x (CIS) of a real x",
     "From a real source into complex elements: real part cos x, imaginary part sin x, the bits of SinCos of the same level. "
     "+-inf gives NaN in both parts without a report.",
     kNone},

    {S::InvTrig, "Asin", "32f 64f", "asin x, in [-pi/2, pi/2]", "-1 <= x <= 1; |x| > 1 and +-inf give NaN with StatusDomain.", kDomain},
    {S::InvTrig, "Acos", "32f 64f", "acos x, in [0, pi]", "-1 <= x <= 1; |x| > 1 and +-inf give NaN with StatusDomain.", kDomain},
    {S::InvTrig, "Atan", "32f 64f", "atan x, in [-pi/2, pi/2]", "Every x; atan(+-inf) = +-pi/2. Nothing is reported.", kNone},
    {S::InvTrig, "Atan2", "32f 64f", "atan2(y, x) with y = src1 and x = src2, in [-pi, pi]",
     "Every pair, the C99 values for zeros and infinities. Nothing is reported.", kNone},

    {S::Hyperbolic, "Sinh", "32f 64f", "sinh x",
     "Every x; Sinh(-x) = -Sinh(x). StatusOverflow (+-inf) from |x| >= 89.4159927368164 (32f) or 710.475860073944 (64f).", kOverflow},
    {S::Hyperbolic, "Cosh", "32f 64f", "cosh x", "Every x. StatusOverflow (+inf) from |x| >= 89.4159927368164 (32f) or 710.475860073944 (64f).",
     kOverflow},
    {S::Hyperbolic, "Tanh", "32f 64f", "tanh x", "Every x, +-1 for large |x|. Nothing is reported.", kNone},
    {S::Hyperbolic, "Asinh", "32f 64f", "asinh x", "Every x; Asinh(-x) = -Asinh(x). Nothing is reported.", kNone},
    {S::Hyperbolic, "Acosh", "32f 64f", "acosh x", "x >= 1, acosh 1 = +0. x < 1 (and -inf) gives NaN with StatusDomain.", kDomain},
    {S::Hyperbolic, "Atanh", "32f 64f", "atanh x",
     "-1 < x < 1. +-1 gives +-inf with StatusSingularity; |x| > 1 and +-inf give NaN with StatusDomain.", kSingularity | kDomain},

    {S::Erf, "Erf", "32f 64f", "erf x = (2/sqrt(pi)) times the integral of e^(-t^2) from 0 to x",
     "Every x; erf(+-inf) = +-1, Erf(-x) = -Erf(x). Nothing is reported.", kNone},
    {S::Erf, "Erfc", "32f 64f", "erfc x = 1 - erf x",
     "Every x; erfc(-inf) = 2. StatusUnderflow where a finite x gives +0: above 10.0541945 (32f), from 27.226017111108366 (64f) on. Subnormal "
     "results are not reported, and 32f A24 and A11 return +0 unreported in a narrow band below that bound (README.md, Known limits).",
     kUnderflow},
    {S::Erf, "CdfNorm", "32f 64f", "Phi(x) = erfc(-x/sqrt(2))/2, the standard normal distribution function",
     "Every x; Phi(+inf) = 1. StatusUnderflow where a finite x gives +0: below -14.1701851 (32f) or -38.485408335567335 (64f). "
     "Subnormal results are not reported, and 32f A21 and A24 and 64f A26 return +0 unreported just above that bound (README.md, Known limits).",
     kUnderflow},
    {S::Erf, "ErfInv", "32f 64f", "erfinv x, the inverse of erf",
     "-1 <= x <= 1. +-1 gives +-inf with StatusSingularity; |x| > 1 and +-inf give NaN with StatusDomain.", kSingularity | kDomain},
    {S::Erf, "ErfcInv", "32f 64f", "erfcinv x = erfinv(1 - x), the inverse of erfc",
     "0 <= x <= 2. +-0 gives +inf and 2 gives -inf with StatusSingularity; x < 0, x > 2 and the infinities give NaN with StatusDomain.",
     kSingularity | kDomain},
    {S::Erf, "CdfNormInv", "32f 64f", "Phi^-1(x) = -sqrt(2) erfcinv(2x), the standard normal quantile",
     "0 <= x <= 1. +-0 gives -inf and 1 gives +inf with StatusSingularity; x < 0, x > 1 and the infinities give NaN with StatusDomain.",
     kSingularity | kDomain},

    {S::ComplexArith, "Add", "32fc 64fc", "z1 + z2", "Correctly rounded per part. StatusOverflow when a result part is infinite and no input part is.",
     kOverflow},
    {S::ComplexArith, "Sub", "32fc 64fc", "z1 - z2",
     "Correctly rounded per part. StatusOverflow when a result part is infinite and no input part is; 64fc reports only when all four input "
     "parts are finite and nonzero ((max, 0) - (-max, 0) gives (+inf, 0) with StatusOk).",
     kOverflow},
    {S::ComplexArith, "Mul", "32fc 64fc", "z1 z2",
     "Full and near-full levels: each part correctly rounded, StatusOverflow when finite parts give an infinite part. The A11/A26 level "
     "reports nothing. Zero times infinity and infinity times an operand whose parts are NaN and finite give (NaN, NaN) (not C99 Annex G).",
     kOverflow, kNone},
    {S::ComplexArith, "MulByConj", "32fc 64fc", "z1 conj(z2)",
     "Mul of z1 and the conjugate of z2, with its levels, statuses and special values.", kOverflow, kNone},
    {S::ComplexArith, "Div", "32fc 64fc", "z1 / z2",
     "Full and near-full levels: StatusOverflow only where the exact quotient overflows too; a zero divisor gives +-inf times the dividend "
     "(NaN for a zero part) without a report. A11 (the unrefined reciprocal estimate, in single precision: divisors below about 2^-63 give "
     "infinities, above about 2^63 zeros) and A26 (one formula for every element: a zero divisor gives (NaN, NaN)) report nothing; "
     "their bounds are normwise, on operands of moderate modulus (the line says which).",
     kOverflow, kNone},
    {S::ComplexArith, "Conj", "32fc 64fc", "conj z = re - i im",
     "The imaginary part's sign bit inverted, every other bit kept (NaN payloads, signalling NaNs, subnormals).", kNone},
    {S::ComplexArith, "Abs", "32fc 64fc", "|z| = sqrt(re^2 + im^2), into a real destination",
     "Without overflow or underflow on the way; +inf for an infinite part (a NaN in the other one too), a NaN for a NaN part. Nothing is reported.",
     kNone},
    {S::ComplexArith, "Arg", "32fc 64fc", "arg z = atan2(im, re), in [-pi, pi], into a real destination",
     "The C99 values for zeros, infinities and NaNs. Nothing is reported.", kNone},

    {S::ComplexFunc, "Exp", "32fc 64fc", "e^z = e^re (cos im + i sin im)",
     "StatusOverflow when both input parts are finite and nonzero and a result part is infinite.",
     kOverflow},
    {S::ComplexFunc, "Ln", "32fc 64fc", "ln z = ln|z| + i arg z, the imaginary part in [-pi, pi]",
     "No pole is reported: ln 0 = -inf + i 0 with StatusOk. 64fc: near |z| = 1 the real part is accurate to about 2^-110 absolute, not relative.",
     kNone},
    {S::ComplexFunc, "Log10", "32fc 64fc", "log10 z = ln z / ln 10",
     "No pole is reported: (+-0, +-0) gives a real part -inf with StatusOk." QXDOC_ONE_COMPUTATION, kNone},
    {S::ComplexFunc, "Sqrt", "32fc 64fc", "the principal square root: real part >= 0, imaginary part with the sign of im",
     "Every z. Nothing is reported.", kNone},
    {S::ComplexFunc, "Pow", "32fc 64fc", "z1^z2 = e^(z2 ln z1), the principal value",
     "No special case for integer exponents. The bound is normwise (a part much smaller than the other is held to the larger "
     "part's accuracy) and holds for |y ln x| up to the line's limit; beyond it the error grows with |y ln x| (README.md, Known "
     "limits)." QXDOC_COMPLEX_OVERFLOW QXDOC_ONE_COMPUTATION, kOverflow},
    {S::ComplexFunc, "Powx", "32fc 64fc", "z^c = e^(c ln z) for one complex constant c (val)",
     "As Pow with z2 = c in every element, the bound too (normwise, for |c ln z| up to the line's limit); no c takes a path of "
     "its own." QXDOC_COMPLEX_OVERFLOW QXDOC_ONE_COMPUTATION, kOverflow},
    {S::ComplexFunc, "Sin", "32fc 64fc", "sin z", QXDOC_COMPLEX_OVERFLOW QXDOC_ONE_COMPUTATION, kOverflow},
    {S::ComplexFunc, "Cos", "32fc 64fc", "cos z", QXDOC_COMPLEX_OVERFLOW QXDOC_ONE_COMPUTATION, kOverflow},
    {S::ComplexFunc, "Tan", "32fc 64fc", "tan z", "Nothing is reported." QXDOC_ONE_COMPUTATION, kNone},
    {S::ComplexFunc, "Sinh", "32fc 64fc", "sinh z", QXDOC_COMPLEX_OVERFLOW QXDOC_ONE_COMPUTATION, kOverflow},
    {S::ComplexFunc, "Cosh", "32fc 64fc", "cosh z", QXDOC_COMPLEX_OVERFLOW QXDOC_ONE_COMPUTATION, kOverflow},
    {S::ComplexFunc, "Tanh", "32fc 64fc", "tanh z", "Nothing is reported." QXDOC_ONE_COMPUTATION, kNone},
    {S::ComplexFunc, "Asin", "32fc 64fc", "asin z, the principal value (C99 branch cuts)", "Nothing is reported." QXDOC_ONE_COMPUTATION, kNone},
    {S::ComplexFunc, "Acos", "32fc 64fc", "acos z, the principal value (C99 branch cuts)", "Nothing is reported." QXDOC_ONE_COMPUTATION, kNone},
    {S::ComplexFunc, "Atan", "32fc 64fc", "atan z, the principal value (C99 branch cuts)",
     "No pole is reported: (+-0, +-1) gives an infinite imaginary part with StatusOk." QXDOC_ONE_COMPUTATION, kNone},
    {S::ComplexFunc, "Asinh", "32fc 64fc", "asinh z, the principal value (C99 branch cuts)", "Nothing is reported." QXDOC_ONE_COMPUTATION, kNone},
    {S::ComplexFunc, "Acosh", "32fc 64fc", "acosh z, the principal value (C99 branch cuts)", "Nothing is reported." QXDOC_ONE_COMPUTATION, kNone},
    {S::ComplexFunc, "Atanh", "32fc 64fc", "atanh z, the principal value (C99 branch cuts)",
     "No pole is reported: (+-1, +-0) gives an infinite real part with StatusOk ((1, 0) gives (+inf, +0))." QXDOC_ONE_COMPUTATION, kNone},
};

#undef QXDOC_ONE_COMPUTATION
#undef QXDOC_COMPLEX_OVERFLOW

// The entry of an operation on one element type ("Exp", "32fc"), or null.
constexpr const OperationDoc* find(std::string_view op, std::string_view type) {
  // A linear search in document order. For ("Exp", "32fc") it passes the real entry, whose types
  // are "32f 64f", and stops at the complex one. The reference matters: the returned pointer must
  // point into kOperations, which lives as long as the program, and not at a loop copy.
  for (const OperationDoc& d : kOperations)
    if (d.covers(op, type)) return &d;
  // Reached for an unknown name and also for a known one on a type it lacks, such as ("Hypot",
  // "32fc") or ("CIS", "32f"), so callers have to test the result before using it.
  return nullptr;
}

}  // namespace qxdoc
