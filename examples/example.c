/* A short tour of qelfx: which library is loaded, a few array functions and their statuses. */
#include <stdio.h>

#include "qelfx.h"

static void print_floats(const char* what, const float* v, int n, Status st) {
  printf("%-28s", what);
  for (int i = 0; i < n; ++i) printf(" %12.7g", v[i]);
  printf("   status %d\n", st);
}

int main(void) {
  const LibVersion* v = qelfxGetLibVersion();
  printf("%s %s, built %s\n\n", v->libraryName, v->versionText, v->buildDate);

  const float x[6] = {-2.5f, -0.0f, 1.0f, 3.0f, 1e-40f, -1e30f};
  float y[6];
  printf("%-28s", "x");
  for (int i = 0; i < 6; ++i) printf(" %12.7g", x[i]);
  printf("\n");

  print_floats("qelsAbs_32f_A24(x)", y, 6, qelsAbs_32f_A24(x, y, 6));

  /* Argument errors are reported before anything is touched. */
  printf("\nqelsAbs_32f_A24 with len 0:      status %d (StatusSizeError)\n", qelsAbs_32f_A24(x, y, 0));
  printf("qelsAbs_32f_A24 with a null dst: status %d (StatusNullPointer)\n", qelsAbs_32f_A24(x, NULL, 6));
  return 0;
}
