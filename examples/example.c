/* A short tour of qelfx: one array through e^x and ln x at the three accuracy levels, then a
 * division whose divisors make one quotient overflow and another divide by zero. */
#include <stdio.h>

#include "qelfx.h"

#define N 4

typedef Status (*Unary)(const double*, double*, int);

static const char* status_name(Status st) {
  switch (st) {
    case StatusOk: return "StatusOk";
    case StatusOverflow: return "StatusOverflow";
    case StatusSingularity: return "StatusSingularity";
    case StatusDomain: return "StatusDomain";
    default: return "another status";
  }
}

static void show_input(const char* name, const double* x) {
  printf("%-16s", name);
  for (int i = 0; i < N; ++i) printf(" %20g", x[i]);
  printf("\n");
}

static void show(const char* name, const double* y, Status st) {
  printf("%-16s", name);
  for (int i = 0; i < N; ++i) printf(" %20.17g", y[i]);
  printf("   %s\n", status_name(st));
}

int main(void) {
  const LibVersion* v = qelfxGetLibVersion();
  printf("%s %s\n\n", v->libraryName, v->versionText);

  /* A53 aims at all 53 bits of a double, A50 at 50 bits, A26 at 26 bits (faster). */
  const double x[N] = {0.0, 0.5, 1000.0, -1.0};
  const char* names[6] = {"Exp_64f_A53", "Exp_64f_A50", "Exp_64f_A26",
                          "Ln_64f_A53", "Ln_64f_A50", "Ln_64f_A26"};
  const Unary f[6] = {qelsExp_64f_A53, qelsExp_64f_A50, qelsExp_64f_A26,
                      qelsLn_64f_A53, qelsLn_64f_A50, qelsLn_64f_A26};
  double y[N];
  show_input("x", x);
  for (int k = 0; k < 6; ++k) show(names[k], y, f[k](x, y, N));

  const double a[N] = {1.0, 1e300, 1.0, -3.0};
  const double b[N] = {3.0, 1e-300, 0.0, 4.0};
  printf("\n");
  show_input("a", a);
  show_input("b", b);
  show("Div_64f_A53 a/b", y, qelsDiv_64f_A53(a, b, y, N));

  printf("\nEvery element is always written; the status reports what happened on the way:\n"
         "  StatusOverflow     a result too large for the type, returned as infinity (e^1000)\n"
         "  StatusSingularity  a pole, returned as an infinity (ln 0 = -inf, 1/0 = +inf)\n"
         "  StatusDomain       an argument outside the function's domain, returned as NaN (ln -1)\n"
         "When several elements report, the call returns the status of the last one: ln meets 0\n"
         "then -1 (StatusDomain). The real arithmetic reports only a zero divisor: 1e300/1e-300\n"
         "gives +inf without a report, 1/0 gives +inf with StatusSingularity.\n");
  return 0;
}
