// An exponent field of all ones: x/x (a NaN comes back quiet, an infinity gives the default
// NaN), the code from the fraction field. Otherwise (finite, |x| > 1): (x - x)/(x - x), the
// default NaN, with no overflow on the way.
#include "invtrig/asin_acos_core.h"

#include <bit>
#include <cstdint>

#include "qelfx.h"

namespace qx {
namespace {

template <class T, class B> int domain_core(const T* xp, T* y) {
  const T x = *xp;
  constexpr int kFraction = sizeof(T) == 8 ? 52 : 23;
  constexpr B kExp = sizeof(T) == 8 ? B(0x7ff) << 52 : B(0xff) << 23;
  const B b = std::bit_cast<B>(x);
  if ((b & kExp) == kExp) {
    *y = x / x;
    return (b & ((B(1) << kFraction) - 1)) != 0 ? 0 : StatusDomain;
  }
  const T z = x - x;
  *y = z / z;
  return StatusDomain;
}

}  // namespace

int AsinCore_64f(const double* x, double* y) { return domain_core<double, std::uint64_t>(x, y); }
int AcosCore_64f(const double* x, double* y) { return domain_core<double, std::uint64_t>(x, y); }
int AsinCore_32f(const float* x, float* y) { return domain_core<float, std::uint32_t>(x, y); }
int AcosCore_32f(const float* x, float* y) { return domain_core<float, std::uint32_t>(x, y); }

}  // namespace qx
