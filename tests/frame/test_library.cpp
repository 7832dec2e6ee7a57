// The shipped library as a loader sees it: it loads, its entry point succeeds for process and
// thread attach and detach, the version query is reachable by name, and on Windows the module
// carries its version resource.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "qelfx.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

#if defined(_WIN32)
std::string dll_path() {
  std::string p = QELFX_LIBRARY_PATH;
  // For example, "/a/b.dll" becomes "Z:/a/b.dll", while a path that starts with anything else is
  // returned as it is.
  if (!p.empty() && p[0] == '/') p = "Z:" + p;  // a Unix path, as wine maps it
  return p;
}
#endif

TEST(Library, LoadsAndAnswersByName) {
#if defined(_WIN32)
  HMODULE h = LoadLibraryA(dll_path().c_str());
  ASSERT_NE(h, nullptr) << dll_path();
  // A lookup by name carries no type, so the signatures written in these casts must match the
  // library's own; a mismatch would compile and go wrong only at the call.
  auto get = reinterpret_cast<const LibVersion* (*)()>(reinterpret_cast<void (*)()>(GetProcAddress(h, "qelfxGetLibVersion")));
  auto abs32 = reinterpret_cast<Status (*)(const float*, float*, int)>(reinterpret_cast<void (*)()>(GetProcAddress(h, "qelsAbs_32f_A24")));
#else
  // RTLD_NOW resolves undefined symbols during the load, so an unresolved one fails here rather
  // than at a later call.
  void* h = dlopen(QELFX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr) << dlerror();
  auto get = reinterpret_cast<const LibVersion* (*)()>(dlsym(h, "qelfxGetLibVersion"));
  auto abs32 = reinterpret_cast<Status (*)(const float*, float*, int)>(dlsym(h, "qelsAbs_32f_A24"));
#endif
  ASSERT_NE(get, nullptr);
  ASSERT_NE(abs32, nullptr);
  const LibVersion* v = get();
  // Equal pointers, not just equal text: repeated queries must hand out the same object, which is
  // checked again after the threads have ended.
  EXPECT_EQ(v, get());
  EXPECT_STREQ(v->versionText, "2022.0.0 (r0x131e93b0)");
  // Threads starting and ending while the library is loaded change nothing.
  for (int t = 0; t < 4; ++t) {
    // Joining at once makes each thread start and finish before the next one, so attach and detach
    // alternate four times.
    std::thread([&] {
      const float x = -3.0f;
      float y = 0;
      EXPECT_EQ(abs32(&x, &y, 1), StatusOk);
      EXPECT_EQ(y, 3.0f);
    }).join();
  }
  EXPECT_EQ(get(), v);
#if defined(_WIN32)
  // This comes last because v, get and abs32 point into the module and must not be used once it is
  // unloaded.
  EXPECT_TRUE(FreeLibrary(h));
#else
  EXPECT_EQ(dlclose(h), 0);
#endif
}

#if defined(_WIN32)
TEST(Library, VersionResource) {
  const std::string path = dll_path();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  ASSERT_GT(size, 0u);
  // VerQueryValueA returns pointers into this buffer, so it must outlive fixed, translation and
  // the strings read below.
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &len));
  // Each DWORD packs two 16-bit parts, the higher in the upper half: 2022 and 0 give 0x07e60000.
  EXPECT_EQ(fixed->dwFileVersionMS, (2022u << 16) | 0u);
  EXPECT_EQ(fixed->dwFileVersionLS, (0u << 16) | 1004u);
  EXPECT_EQ(fixed->dwProductVersionMS, (2022u << 16) | 0u);
  EXPECT_EQ(fixed->dwProductVersionLS, (0u << 16) | 1004u);
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3fu);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, 0x40004u);
  EXPECT_EQ(fixed->dwFileType, 2u);
  EXPECT_EQ(fixed->dwFileSubtype, 0u);
  EXPECT_EQ(fixed->dwFileDateMS, 0u);
  EXPECT_EQ(fixed->dwFileDateLS, 0u);

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &len));
  // Four bytes are two WORDs; printed as hex, 0409 and 04b0 form the 040904b0 block name that the
  // string lookups use.
  ASSERT_EQ(len, 4u);
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 0x04b0);

  auto text = [&](const char* key) -> std::string {
    char* value = nullptr;
    UINT n = 0;
    const std::string q = std::string("\\StringFileInfo\\040904b0\\") + key;
    // A failed lookup yields a marker instead of reading a null value, so a missing key shows up
    // in the failure message.
    if (!VerQueryValueA(block.data(), q.c_str(), reinterpret_cast<void**>(&value), &n)) return "<missing>";
    return std::string(value);
  };
  EXPECT_EQ(text("FileVersion"), "2022,0,0,1004");
  EXPECT_EQ(text("ProductVersion"), "2022.0.0 (r0x131e93b0)");
  EXPECT_EQ(text("InternalName"), "qelfxr5.dll");
  EXPECT_EQ(text("OriginalFilename"), "qelfxr5.dll");
  // Only the presence of these keys is checked; their text may be anything else, even empty.
  for (const char* k : {"CompanyName", "ProductName", "LegalCopyright", "Comments", "FileDescription"})
    EXPECT_NE(text(k), "<missing>") << k;
}
#endif

}  // namespace
