/* qelfx: elementwise math functions on arrays of IEEE-754 numbers.
 *
 * Every array function takes its sources, then its destinations, then the element count,
 * and returns a Status: negative values are argument errors (nothing was read or written),
 * zero is success, positive values report that some element overflowed, underflowed, hit
 * a singularity or lay outside the domain (every destination element is still written).
 *
 * The accuracy suffix of a name gives the number of correct bits aimed at: A24/A21/A11 for
 * single-precision results, A53/A50/A26 for double-precision results.
 */
#ifndef QELFX_H
#define QELFX_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define QELFX_API
#elif defined(__GNUC__)
/* Default visibility keeps these functions exported from a shared object even when the library is
   built with -fvisibility=hidden. The Windows test comes first because MinGW defines both _WIN32
   and __GNUC__, and there the macro must expand to nothing. */
#define QELFX_API __attribute__((visibility("default")))
#else
#define QELFX_API
#endif

/* X11 and some other headers define Status as a macro for int. */
#ifndef Status
typedef int Status;
#endif

/* The enum has no tag because Status is an int, either the typedef above or a macro from another
   header, and enumerators convert to int in both cases. Callers can sort a result by its sign
   alone: below zero the destination holds no results, zero needs no further look, above zero the
   results are there but some are special. Clients compile these numbers in, so changing one breaks
   programs already built. */
enum {
  StatusOk = 0,
  /* Being negative, this means the call did no work, so the destination still holds whatever it
     held before and must not be read as results. */
  StatusSizeError = -6,
  /* The same code serves functions with one, two or three pointer arguments, so it does not tell
     the caller which pointer was at fault. */
  StatusNullPointer = -8,
  /* A warning rather than a failure. In double precision e^x passes the largest finite value,
     about 1.8e308, once x exceeds roughly 709.78, so e^1000 qualifies. Do not take the lack of
     this code as proof that the results are finite, since the plain real division 1e300/1e-300
     yields infinity without it. */
  StatusOverflow = 12,
  /* The mirror of overflow: the true result is not zero but too close to zero for the type. For
     example e^-1000 is about 5e-435, while the smallest positive double is about 4.9e-324. */
  StatusUnderflow = 17,
  /* Reports an exact infinite result at a pole, as opposed to a finite result that grew too large.
     Both leave an infinity in the destination, so the value alone does not tell the two apart. */
  StatusSingularity = 18,
  /* The highest number here is not the most severe code, because the last reporting element
     decides. Ln over 0 then -1 returns 19, while the same values in the order -1 then 0 return 18. */
  StatusDomain = 19
};

/* The 32 is the width of one component, so an element takes 8 bytes. Real part first and imaginary
   part second is also the layout of C99 float _Complex and of std::complex<float>, so the field
   order must stay. An element count of len means len pairs, which is 2*len floats. */
typedef struct Complex32fc {
  float re;
  float im;
} Complex32fc;

/* The double counterpart, 16 bytes an element and again real part first. The two complex types do
   not convert into each other, so single-precision data has to be copied field by field before it
   can go to a 64fc function. */
typedef struct Complex64fc {
  double re;
  double im;
} Complex64fc;

/* Filled in by the library and handed out through a pointer to const, so callers only read it. The
   field order and sizes are part of the binary interface: inserting a field would shift the later
   ones for programs already compiled. */
typedef struct LibVersion {
  /* Compare versions by these integers, major first, then minor, then patch. That way 1.10.0 ranks
     above 1.9.9, which a plain comparison of the text would get wrong because the character 1
     sorts before 9. */
  int versionMajor;
  int versionMinor;
  int versionPatch;
  int buildNumber;
  /* Four characters leave no room for a terminator when all four are in use, so print this with a
     bounded format such as %.4s and not with plain %s. */
  char targetCode[4];
  /* The example program passes this and versionText straight to printf with %s, so both must point
     to terminated strings and must not be null. */
  const char* libraryName;
  const char* versionText;
  const char* buildDate;
} LibVersion;

/* The example program reads through the result without a null test and does not free it, so the
   library has to return a valid record that it keeps ownership of. The void parameter list matters
   in C, where empty parentheses would leave the arguments unchecked. */
QELFX_API const LibVersion* qelfxGetLibVersion(void);

/* The array functions this build provides. This block is written by tools/update_header.sh
 * from the function table; a test checks that it matches. */
/* BEGIN FUNCTIONS */
QELFX_API Status qelsAbs_32f_A24(const float *src, float *dst, int len);
/* The magnitude sqrt(re*re + im*im) turns each pair into one real, so 3+4i gives 5 and the
   destination needs len floats, not 2*len. Squaring in single precision is delicate: with both
   parts at 1e30 the squares reach 1e60, beyond the float limit of about 3.4e38, although the
   magnitude itself is only about 1.4e30. */
QELFX_API Status qelsAbs_32fc_A11(const Complex32fc *src, float *dst, int len);
QELFX_API Status qelsAbs_32fc_A21(const Complex32fc *src, float *dst, int len);
QELFX_API Status qelsAbs_32fc_A24(const Complex32fc *src, float *dst, int len);
/* The real absolute value only clears the sign bit and is exact, so a lower accuracy level would
   gain nothing. The complex forms need a square root and therefore come in three levels. */
QELFX_API Status qelsAbs_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsAbs_64fc_A26(const Complex64fc *src, double *dst, int len);
QELFX_API Status qelsAbs_64fc_A50(const Complex64fc *src, double *dst, int len);
QELFX_API Status qelsAbs_64fc_A53(const Complex64fc *src, double *dst, int len);
/* The real arc cosine exists only on [-1, 1]. An input computed as a ratio can land just outside
   through rounding, for example 1.0000001, and then counts as a domain case, so callers may want
   to clamp first. */
QELFX_API Status qelsAcos_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsAcos_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsAcos_32f_A24(const float *src, float *dst, int len);
/* Over the complex numbers there is no interval to stay inside. The argument 2+0i, which has no
   real arc cosine, has a complex one with real part 0 and imaginary part of size about 1.317. */
QELFX_API Status qelsAcos_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAcos_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAcos_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAcos_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsAcos_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsAcos_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsAcos_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsAcos_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsAcos_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* The real inverse hyperbolic cosine starts at 1, where it is 0. An argument such as 0.5 lies
   outside the domain. */
QELFX_API Status qelsAcosh_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsAcosh_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsAcosh_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsAcosh_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAcosh_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAcosh_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAcosh_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsAcosh_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsAcosh_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsAcosh_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsAcosh_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsAcosh_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* The two sources are read in step, so both must hold at least len elements. One IEEE addition is
   rounded once and already gives the full 24 bits, which is why there is a single level. */
QELFX_API Status qelsAdd_32f_A24(const float *src1, const float *src2, float *dst, int len);
/* Real and imaginary parts are added independently with one rounding each, so the complex form
   also needs just the one level, unlike the complex product. */
QELFX_API Status qelsAdd_32fc_A24(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsAdd_64f_A53(const double *src1, const double *src2, double *dst, int len);
QELFX_API Status qelsAdd_64fc_A53(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
/* The phase is the angle atan2(im, re) and lies between -pi and pi, one real for each complex
   element. For example 0+1i gives about 1.5708 and -1+0i gives pi. The sign of a zero imaginary
   part counts: -1-0i sits on the other side of the cut and gives -pi. */
QELFX_API Status qelsArg_32fc_A11(const Complex32fc *src, float *dst, int len);
QELFX_API Status qelsArg_32fc_A21(const Complex32fc *src, float *dst, int len);
QELFX_API Status qelsArg_32fc_A24(const Complex32fc *src, float *dst, int len);
QELFX_API Status qelsArg_64fc_A26(const Complex64fc *src, double *dst, int len);
QELFX_API Status qelsArg_64fc_A50(const Complex64fc *src, double *dst, int len);
QELFX_API Status qelsArg_64fc_A53(const Complex64fc *src, double *dst, int len);
/* Shares the domain [-1, 1] with the arc cosine but is odd, running from -pi/2 at -1 to pi/2 at 1. */
QELFX_API Status qelsAsin_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsAsin_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsAsin_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsAsin_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAsin_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAsin_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAsin_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsAsin_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsAsin_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsAsin_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsAsin_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsAsin_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* Defined for all reals, so it has no domain case. It is worth having next to Ln because the
   textbook form ln(x + sqrt(x*x + 1)) loses small arguments: for x = 1e-20 the sum rounds to 1 and
   the logarithm gives 0 instead of 1e-20. */
QELFX_API Status qelsAsinh_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsAsinh_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsAsinh_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsAsinh_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAsinh_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAsinh_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAsinh_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsAsinh_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsAsinh_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsAsinh_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsAsinh_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsAsinh_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* The order of the sources matters, since atan2(1, 0) is pi/2 while atan2(0, 1) is 0. Using both
   signs keeps the quadrant that a quotient loses: for -1 and -1 the angle is -3*pi/4, but the arc
   tangent of their quotient 1 is pi/4. */
QELFX_API Status qelsAtan2_32f_A11(const float *src1, const float *src2, float *dst, int len);
QELFX_API Status qelsAtan2_32f_A21(const float *src1, const float *src2, float *dst, int len);
QELFX_API Status qelsAtan2_32f_A24(const float *src1, const float *src2, float *dst, int len);
QELFX_API Status qelsAtan2_64f_A26(const double *src1, const double *src2, double *dst, int len);
QELFX_API Status qelsAtan2_64f_A50(const double *src1, const double *src2, double *dst, int len);
QELFX_API Status qelsAtan2_64f_A53(const double *src1, const double *src2, double *dst, int len);
QELFX_API Status qelsAtan_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsAtan_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsAtan_32f_A24(const float *src, float *dst, int len);
/* Unlike the real arc tangent, which is finite everywhere, the complex one has poles at +i and -i. */
QELFX_API Status qelsAtan_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAtan_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAtan_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAtan_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsAtan_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsAtan_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsAtan_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsAtan_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsAtan_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* The domain is the open interval between -1 and 1, with poles at its ends. So 1 is a singularity
   with an infinite result, while 2 is a domain case with NaN. An array holding 1 and then 2
   reports only the second. */
QELFX_API Status qelsAtanh_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsAtanh_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsAtanh_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsAtanh_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAtanh_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAtanh_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsAtanh_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsAtanh_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsAtanh_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsAtanh_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsAtanh_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsAtanh_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* Here the type suffix names the destination: the source is plain floats and the output is
   complex. Abs and Arg go the other way, with the suffix naming a complex source. The destination
   takes twice the bytes of the source, so a buffer sized for the source is too small to receive
   the result. */
QELFX_API Status qelsCIS_32fc_A11(const float *src, Complex32fc *dst, int len);
QELFX_API Status qelsCIS_32fc_A21(const float *src, Complex32fc *dst, int len);
QELFX_API Status qelsCIS_32fc_A24(const float *src, Complex32fc *dst, int len);
QELFX_API Status qelsCIS_64fc_A26(const double *src, Complex64fc *dst, int len);
QELFX_API Status qelsCIS_64fc_A50(const double *src, Complex64fc *dst, int len);
QELFX_API Status qelsCIS_64fc_A53(const double *src, Complex64fc *dst, int len);
/* Negative reals have a real cube root, so -8 gives -2. A real power with exponent 1/3 cannot
   replace this, since a negative base with a fractional exponent has no real result. */
QELFX_API Status qelsCbrt_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsCbrt_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsCbrt_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsCbrt_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsCbrt_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsCbrt_64f_A53(const double *src, double *dst, int len);
/* The argument is a probability between 0 and 1. The value 0.5 maps to 0 and 0.975 to about 1.96,
   while the ends 0 and 1 are poles with results of minus and plus infinity. */
QELFX_API Status qelsCdfNormInv_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsCdfNormInv_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsCdfNormInv_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsCdfNormInv_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsCdfNormInv_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsCdfNormInv_64f_A53(const double *src, double *dst, int len);
/* Results lie between 0 and 1, with 0.5 at argument 0. The lower tail is where underflow arises:
   at -15 the value is about 3.7e-51, below the smallest positive float of about 1.4e-45, though a
   double still holds it. */
QELFX_API Status qelsCdfNorm_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsCdfNorm_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsCdfNorm_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsCdfNorm_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsCdfNorm_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsCdfNorm_64f_A53(const double *src, double *dst, int len);
/* The rounding functions carry no accuracy suffix because their results are exact: the rounded
   value always fits the source type, and a float of magnitude 2^23 or more is already an integer.
   Rounding is upward, so -1.5 gives -1. */
QELFX_API Status qelsCeil_32f(const float *src, float *dst, int len);
QELFX_API Status qelsCeil_64f(const double *src, double *dst, int len);
/* Only the sign of the imaginary part changes, 3+4i becoming 3-4i, so nothing is rounded and one
   level is enough. */
QELFX_API Status qelsConj_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsConj_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* Finite arguments are all in the domain, while an infinity has no cosine. For large inputs the
   spacing of floats limits what the result means: near 1e8 neighbouring floats are 8 apart, more
   than a full period of about 6.28. */
QELFX_API Status qelsCos_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsCos_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsCos_32f_A24(const float *src, float *dst, int len);
/* The complex cosine is not bounded by 1. For a+bi it is cos(a)cosh(b) - i sin(a)sinh(b), so an
   imaginary part of 100 brings in cosh(100), about 1.3e43, which overflows a float. */
QELFX_API Status qelsCos_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsCos_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsCos_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsCos_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsCos_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsCos_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsCos_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsCos_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsCos_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* Even function with minimum 1 at 0, so it overflows toward plus infinity on both sides. In single
   precision the limit is near 89.4: cosh(90) is about 6.1e38, above the largest float. */
QELFX_API Status qelsCosh_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsCosh_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsCosh_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsCosh_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsCosh_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsCosh_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsCosh_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsCosh_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsCosh_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsCosh_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsCosh_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsCosh_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* The first source is the numerator and the second the divisor, as the example program shows with
   a over b. Swapping them compiles without complaint because the types match. */
QELFX_API Status qelsDiv_32f_A11(const float *src1, const float *src2, float *dst, int len);
QELFX_API Status qelsDiv_32f_A21(const float *src1, const float *src2, float *dst, int len);
QELFX_API Status qelsDiv_32f_A24(const float *src1, const float *src2, float *dst, int len);
/* Dividing a+bi by c+di amounts to multiplying by c-di and dividing by c*c + d*d. Several
   roundings are involved, and the divisor is zero only when both its parts are. For example 1
   divided by i gives -i. */
QELFX_API Status qelsDiv_32fc_A11(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsDiv_32fc_A21(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsDiv_32fc_A24(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsDiv_64f_A26(const double *src1, const double *src2, double *dst, int len);
QELFX_API Status qelsDiv_64f_A50(const double *src1, const double *src2, double *dst, int len);
/* With the example data 1/3, 1e300/1e-300, 1/0 and -3/4, the call returns StatusSingularity. The
   second element becomes infinite without a report, and the ordinary last quotient of -0.75 does
   not clear the status set by the third. */
QELFX_API Status qelsDiv_64f_A53(const double *src1, const double *src2, double *dst, int len);
QELFX_API Status qelsDiv_64fc_A26(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
QELFX_API Status qelsDiv_64fc_A50(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
QELFX_API Status qelsDiv_64fc_A53(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
/* Defined between -1 and 1, with 0 mapping to 0. The ends are poles, and values beyond them lie
   outside the domain. */
QELFX_API Status qelsErfInv_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsErfInv_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsErfInv_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsErfInv_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsErfInv_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsErfInv_64f_A53(const double *src, double *dst, int len);
/* Results approach -1 and 1 and soon round to them: in double precision erf(6) is already stored
   as exactly 1. Where the distance from 1 matters, use Erfc on the original argument instead of
   subtracting this result from 1. */
QELFX_API Status qelsErf_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsErf_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsErf_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsErf_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsErf_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsErf_64f_A53(const double *src, double *dst, int len);
/* The argument runs from 0 to 2, not from -1 to 1 as for ErfInv. The middle value 1 gives 0, while
   0 and 2 are poles with results of plus and minus infinity. */
QELFX_API Status qelsErfcInv_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsErfcInv_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsErfcInv_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsErfcInv_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsErfcInv_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsErfcInv_64f_A53(const double *src, double *dst, int len);
/* Keeps the tail that 1 - erf(x) loses: at 6 it is about 2.2e-17, where the subtraction in double
   precision gives 0. For large positive arguments the result itself underflows, while for large
   negative ones it approaches 2. */
QELFX_API Status qelsErfc_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsErfc_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsErfc_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsErfc_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsErfc_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsErfc_64f_A53(const double *src, double *dst, int len);
/* Single precision overflows above about 88.72, so e^100, about 2.7e43, becomes infinity here but
   is an ordinary number for the 64f functions. Very negative arguments run into underflow instead. */
QELFX_API Status qelsExp_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsExp_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsExp_32f_A24(const float *src, float *dst, int len);
/* The real part sets the magnitude and the imaginary part the angle: e^(a+bi) is e^a(cos b + i sin
   b). Overflow therefore depends on the real part, and 0+pi*i gives about -1. */
QELFX_API Status qelsExp_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsExp_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsExp_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsExp_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsExp_64f_A50(const double *src, double *dst, int len);
/* For the example inputs 0, 0.5, 1000 and -1 the results are 1, about 1.6487, infinity and about
   0.3679. The call returns StatusOverflow, since the valid last element does not reset what the
   third reported. */
QELFX_API Status qelsExp_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsExp_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsExp_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsExp_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* Computes e^x - 1 without the cancellation of subtracting afterwards. For x = 1e-10 in double
   precision, the two-step way is right to only about eight digits. Results do not fall below -1. */
QELFX_API Status qelsExpm1_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsExpm1_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsExpm1_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsExpm1_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsExpm1_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsExpm1_64f_A53(const double *src, double *dst, int len);
/* Rounds downward, so -1.5 gives -2, where truncation gives -1. For values that are not negative
   the two agree. */
QELFX_API Status qelsFloor_32f(const float *src, float *dst, int len);
QELFX_API Status qelsFloor_64f(const double *src, double *dst, int len);
QELFX_API Status qelsFrac_32f(const float *src, float *dst, int len);
QELFX_API Status qelsFrac_64f(const double *src, double *dst, int len);
/* Gives sqrt(a*a + b*b), 5 for the pair 3 and 4, which is the complex magnitude for data kept in
   two separate arrays. The result can be finite even where the squares are not, as with
   single-precision inputs of 1e30. */
QELFX_API Status qelsHypot_32f_A11(const float *src1, const float *src2, float *dst, int len);
QELFX_API Status qelsHypot_32f_A21(const float *src1, const float *src2, float *dst, int len);
QELFX_API Status qelsHypot_32f_A24(const float *src1, const float *src2, float *dst, int len);
QELFX_API Status qelsHypot_64f_A26(const double *src1, const double *src2, double *dst, int len);
QELFX_API Status qelsHypot_64f_A50(const double *src1, const double *src2, double *dst, int len);
QELFX_API Status qelsHypot_64f_A53(const double *src1, const double *src2, double *dst, int len);
/* Odd like the cube root, so 8 gives 0.5 and -8 gives -0.5. The one special point is the pole at
   0. */
QELFX_API Status qelsInvCbrt_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsInvCbrt_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsInvCbrt_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsInvCbrt_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsInvCbrt_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsInvCbrt_64f_A53(const double *src, double *dst, int len);
/* Combines two special cases: 0 is a pole, and negative arguments have no real result. For example
   4 gives 0.5. */
QELFX_API Status qelsInvSqrt_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsInvSqrt_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsInvSqrt_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsInvSqrt_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsInvSqrt_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsInvSqrt_64f_A53(const double *src, double *dst, int len);
/* Zero is a pole. A tiny nonzero argument can also yield infinity, since the reciprocal of the
   subnormal float 1e-40 would be 1e40, above the float range. */
QELFX_API Status qelsInv_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsInv_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsInv_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsInv_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsInv_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsInv_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsLn_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsLn_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsLn_32f_A24(const float *src, float *dst, int len);
/* Equals ln|z| plus i times the phase, so a negative real such as -1 has the value pi*i, and only
   0 is special. To take logarithms of negative reals, convert them to complex first. */
QELFX_API Status qelsLn_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsLn_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsLn_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsLn_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsLn_64f_A50(const double *src, double *dst, int len);
/* The example inputs 0, 0.5, 1000 and -1 give minus infinity, about -0.693, about 6.908 and NaN.
   The returned StatusDomain hides the pole met at index 0, so a caller who needs to locate every
   special element must scan the destination. */
QELFX_API Status qelsLn_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsLn_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsLn_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsLn_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsLog10_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsLog10_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsLog10_32f_A24(const float *src, float *dst, int len);
/* Dividing the natural logarithm by ln 10 scales the imaginary part too. For -1 that part is
   pi/ln(10), about 1.364, and not pi. */
QELFX_API Status qelsLog10_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsLog10_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsLog10_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsLog10_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsLog10_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsLog10_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsLog10_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsLog10_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsLog10_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* Evaluates ln(1 + x) from x itself, because the sum can lose it: in double precision 1 + 1e-20
   rounds to 1 and its logarithm is 0, while the right value is 1e-20. The pole sits at -1, and
   smaller arguments lie outside the domain. */
QELFX_API Status qelsLog1p_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsLog1p_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsLog1p_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsLog1p_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsLog1p_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsLog1p_64f_A53(const double *src, double *dst, int len);
/* Splits each value into an integral and a fractional part, for example 2.75 into 2 and 0.75. Both
   destinations must have room for len elements and must not overlap, since each index produces a
   value in each of them. */
QELFX_API Status qelsModf_32f(const float *src, float *dst1, float *dst2, int len);
QELFX_API Status qelsModf_64f(const double *src, double *dst1, double *dst2, int len);
/* Unlike a plain product, the order of the sources matters, and swapping them conjugates the
   result: 1+2i times the conjugate of 3+4i is 11+2i, the other way round 11-2i. With the same
   array as both sources the result is the squared magnitude with a zero imaginary part. */
QELFX_API Status qelsMulByConj_32fc_A11(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsMulByConj_32fc_A21(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsMulByConj_32fc_A24(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsMulByConj_64fc_A26(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
QELFX_API Status qelsMulByConj_64fc_A50(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
QELFX_API Status qelsMulByConj_64fc_A53(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
QELFX_API Status qelsMul_32f_A24(const float *src1, const float *src2, float *dst, int len);
/* The product (ac - bd) + (ad + bc)i rounds several times and its differences can cancel, which
   gives the accuracy levels something to trade. The real product needs one rounding and has one
   level. */
QELFX_API Status qelsMul_32fc_A11(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsMul_32fc_A21(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsMul_32fc_A24(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsMul_64f_A53(const double *src1, const double *src2, double *dst, int len);
QELFX_API Status qelsMul_64fc_A26(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
QELFX_API Status qelsMul_64fc_A50(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
QELFX_API Status qelsMul_64fc_A53(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
QELFX_API Status qelsNearbyInt_32f(const float *src, float *dst, int len);
QELFX_API Status qelsNearbyInt_64f(const double *src, double *dst, int len);
QELFX_API Status qelsPow2o3_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsPow2o3_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsPow2o3_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsPow2o3_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsPow2o3_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsPow2o3_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsPow3o2_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsPow3o2_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsPow3o2_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsPow3o2_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsPow3o2_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsPow3o2_64f_A53(const double *src, double *dst, int len);
/* Order matters: 2 to the power 3 is 8, 3 to the power 2 is 9. A negative base has a real result
   only for an integer exponent, and 0 raised to a negative power is a pole. */
QELFX_API Status qelsPow_32f_A11(const float *src1, const float *src2, float *dst, int len);
QELFX_API Status qelsPow_32f_A21(const float *src1, const float *src2, float *dst, int len);
QELFX_API Status qelsPow_32f_A24(const float *src1, const float *src2, float *dst, int len);
/* The complex power follows from exp(w ln z), so it takes one value among many, the one given by
   the chosen branch of the logarithm. With the principal branch i to the power i is real, about
   0.2079. */
QELFX_API Status qelsPow_32fc_A11(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsPow_32fc_A21(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsPow_32fc_A24(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsPow_64f_A26(const double *src1, const double *src2, double *dst, int len);
QELFX_API Status qelsPow_64f_A50(const double *src1, const double *src2, double *dst, int len);
QELFX_API Status qelsPow_64f_A53(const double *src1, const double *src2, double *dst, int len);
QELFX_API Status qelsPow_64fc_A26(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
QELFX_API Status qelsPow_64fc_A50(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
QELFX_API Status qelsPow_64fc_A53(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
/* One val serves the whole array where Pow reads a second value for each element. It stands
   between source and destination and is passed by value, so a pointer left there after switching
   from Pow does not compile. */
QELFX_API Status qelsPowx_32f_A11(const float *src, float val, float *dst, int len);
QELFX_API Status qelsPowx_32f_A21(const float *src, float val, float *dst, int len);
QELFX_API Status qelsPowx_32f_A24(const float *src, float val, float *dst, int len);
/* C does not convert a number to a struct, so even a real val has to be built as a pair, for
   example re = 2 and im = 0. */
QELFX_API Status qelsPowx_32fc_A11(const Complex32fc *src, Complex32fc val, Complex32fc *dst, int len);
QELFX_API Status qelsPowx_32fc_A21(const Complex32fc *src, Complex32fc val, Complex32fc *dst, int len);
QELFX_API Status qelsPowx_32fc_A24(const Complex32fc *src, Complex32fc val, Complex32fc *dst, int len);
QELFX_API Status qelsPowx_64f_A26(const double *src, double val, double *dst, int len);
QELFX_API Status qelsPowx_64f_A50(const double *src, double val, double *dst, int len);
QELFX_API Status qelsPowx_64f_A53(const double *src, double val, double *dst, int len);
QELFX_API Status qelsPowx_64fc_A26(const Complex64fc *src, Complex64fc val, Complex64fc *dst, int len);
QELFX_API Status qelsPowx_64fc_A50(const Complex64fc *src, Complex64fc val, Complex64fc *dst, int len);
QELFX_API Status qelsPowx_64fc_A53(const Complex64fc *src, Complex64fc val, Complex64fc *dst, int len);
QELFX_API Status qelsRint_32f(const float *src, float *dst, int len);
QELFX_API Status qelsRint_64f(const double *src, double *dst, int len);
/* Ties are what set this apart from Rint. In the C library round sends 2.5 to 3, away from zero,
   while rint under the default rounding mode gives the even neighbour 2. */
QELFX_API Status qelsRound_32f(const float *src, float *dst, int len);
QELFX_API Status qelsRound_64f(const double *src, double *dst, int len);
/* Writes two separate real arrays, each needing len elements and not overlapping the other. One
   returned status covers both. */
QELFX_API Status qelsSinCos_32f_A11(const float *src, float *dst1, float *dst2, int len);
QELFX_API Status qelsSinCos_32f_A21(const float *src, float *dst1, float *dst2, int len);
QELFX_API Status qelsSinCos_32f_A24(const float *src, float *dst1, float *dst2, int len);
QELFX_API Status qelsSinCos_64f_A26(const double *src, double *dst1, double *dst2, int len);
QELFX_API Status qelsSinCos_64f_A50(const double *src, double *dst1, double *dst2, int len);
QELFX_API Status qelsSinCos_64f_A53(const double *src, double *dst1, double *dst2, int len);
/* Zeros at multiples of pi are not hit exactly, because pi has no exact binary value. The double
   nearest to pi gives about 1.22e-16, so compare against a tolerance and not with 0. */
QELFX_API Status qelsSin_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsSin_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsSin_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsSin_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsSin_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsSin_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsSin_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsSin_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsSin_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsSin_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsSin_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsSin_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* Odd function, so an overflow keeps the sign: sinh(-1000) is minus infinity. Test for either
   infinity, not just the positive one. */
QELFX_API Status qelsSinh_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsSinh_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsSinh_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsSinh_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsSinh_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsSinh_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsSinh_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsSinh_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsSinh_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsSinh_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsSinh_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsSinh_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* Squaring doubles the exponent, so half the range suffices to leave it: as floats 1e20 squares to
   1e40, which overflows, and 1e-30 squares to 1e-60, which vanishes to 0. */
QELFX_API Status qelsSqr_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsSqr_64f_A53(const double *src, double *dst, int len);
/* A negative argument has no real root and is a domain case, but IEEE arithmetic defines the root
   of -0 as -0. */
QELFX_API Status qelsSqrt_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsSqrt_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsSqrt_32f_A24(const float *src, float *dst, int len);
/* Negative reals are ordinary inputs here, -4 giving 2i. The principal root is the one whose real
   part is not negative. */
QELFX_API Status qelsSqrt_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsSqrt_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsSqrt_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsSqrt_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsSqrt_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsSqrt_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsSqrt_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsSqrt_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsSqrt_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* The difference depends on the order of the sources: 5 and 3 give 2, swapped they give -2. The
   single subtraction is correctly rounded, but it exposes errors already present in nearly equal
   inputs. */
QELFX_API Status qelsSub_32f_A24(const float *src1, const float *src2, float *dst, int len);
QELFX_API Status qelsSub_32fc_A24(const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len);
QELFX_API Status qelsSub_64f_A53(const double *src1, const double *src2, double *dst, int len);
QELFX_API Status qelsSub_64fc_A53(const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len);
/* The poles at odd multiples of pi/2 fall between representable numbers, so a finite argument
   gives a large finite result instead: about 1.6e16 for the double nearest to pi/2. */
QELFX_API Status qelsTan_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsTan_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsTan_32f_A24(const float *src, float *dst, int len);
QELFX_API Status qelsTan_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsTan_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsTan_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsTan_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsTan_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsTan_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsTan_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsTan_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsTan_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* Bounded by -1 and 1, so it cannot overflow. It saturates early: in single precision the result
   for 10 already rounds to exactly 1, and nearby inputs can no longer be told apart. */
QELFX_API Status qelsTanh_32f_A11(const float *src, float *dst, int len);
QELFX_API Status qelsTanh_32f_A21(const float *src, float *dst, int len);
QELFX_API Status qelsTanh_32f_A24(const float *src, float *dst, int len);
/* The bound does not carry over to complex arguments, where there are poles on the imaginary axis
   at odd multiples of pi/2. */
QELFX_API Status qelsTanh_32fc_A11(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsTanh_32fc_A21(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsTanh_32fc_A24(const Complex32fc *src, Complex32fc *dst, int len);
QELFX_API Status qelsTanh_64f_A26(const double *src, double *dst, int len);
QELFX_API Status qelsTanh_64f_A50(const double *src, double *dst, int len);
QELFX_API Status qelsTanh_64f_A53(const double *src, double *dst, int len);
QELFX_API Status qelsTanh_64fc_A26(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsTanh_64fc_A50(const Complex64fc *src, Complex64fc *dst, int len);
QELFX_API Status qelsTanh_64fc_A53(const Complex64fc *src, Complex64fc *dst, int len);
/* Drops the fraction toward zero, so 1.5 gives 1 and -1.5 gives -1. The result stays
   floating-point because it can be far outside the range of an int. */
QELFX_API Status qelsTrunc_32f(const float *src, float *dst, int len);
/* Doubles of magnitude 2^52 or more have no fraction bits left and so equal their own truncation. */
QELFX_API Status qelsTrunc_64f(const double *src, double *dst, int len);
/* END FUNCTIONS */

#ifdef __cplusplus
}
#endif

#endif /* QELFX_H */
