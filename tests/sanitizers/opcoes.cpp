// The sanitizers' default options, linked into every program of a SICOM_SANITIZERS build: the tests and
// the programs they start (sicom), so that a plain `ctest` or a run by hand in build-asan behaves as the
// test script's run. ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS in the environment still override them.
//
// Qt and the Firebird client are Debian's, not instrumented. Leaks stay reported for our code; what those
// libraries keep allocated until the process ends (the client's character-set converters, the embedded
// engine's caches, fontconfig's patterns) is suppressed by library in lsan.supp. Any undefined behaviour
// stops the program where it happens, with its stack, and so fails the test.

#define SICOM_SEM_SANITIZER __attribute__((used, visibility("default"), no_sanitize("address", "undefined")))

extern "C" SICOM_SEM_SANITIZER const char *__asan_default_options() { return "detect_leaks=1"; }

extern "C" SICOM_SEM_SANITIZER const char *__lsan_default_options() {
    return "suppressions=" SICOM_LSAN_SUPRESSOES ":print_suppressions=0";
}

extern "C" SICOM_SEM_SANITIZER const char *__ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
