/* A program of another project, built against an installed qelfx: it needs the installed header
 * and library, and checks a few results whose values and statuses are exact. */
#include <math.h>
#include <stdio.h>

#include <qelfx.h>

static int fails = 0;

static void check(int ok, const char* what) {
  if (!ok) {
    printf("wrong: %s\n", what);
    ++fails;
  }
}

int main(void) {
  const LibVersion* v = qelfxGetLibVersion();
  check(v != NULL && v->versionMajor == QELFX_EXPECTED_MAJOR, "version major");

  const double x[3] = {1.0, 0.0, -2.0};
  double y[3];
  Status st = qelsLn_64f_A53(x, y, 3);
  check(y[0] == 0.0 && y[1] == -INFINITY && y[2] != y[2], "ln {1, 0, -2} = {0, -inf, nan}");
  check(st == StatusDomain, "ln status: domain (last report)");

  const float a[2] = {6.0f, 1.0f}, b[2] = {3.0f, 0.0f};
  float q[2];
  st = qelsDiv_32f_A24(a, b, q, 2);
  check(q[0] == 2.0f && q[1] == INFINITY, "div {6, 1} / {3, 0} = {2, inf}");
  check(st == StatusSingularity, "div status: singularity");

  if (fails == 0) printf("consumer: qelfx %s works\n", v->versionText);
  return fails == 0 ? 0 : 1;
}
