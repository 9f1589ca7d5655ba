// The sanitizers' default options, linked into every program of a SICOM_SANITIZERS build: the tests and
// the programs they start (sicom), so that a plain `ctest` or a run by hand in build-asan behaves as the
// test script's run. ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS in the environment still override them.
//
// Qt and the Firebird client are Debian's, not instrumented. When leaks are looked for (see below), what
// those libraries keep allocated until the process ends (the client's character-set converters, the
// embedded engine's caches, fontconfig's patterns) is suppressed by library in lsan.supp. Any undefined behaviour
// stops the program where it happens, with its stack, and so fails the test.

#define SICOM_SEM_SANITIZER __attribute__((used, visibility("default"), no_sanitize("address", "undefined")))

// Leak detection is off by default: LeakSanitizer's exit scan faults on its own here now and then ("Tracer
// caught signal 11", with the Firebird engine's threads still alive at exit), which fails a test that
// passed. Address and undefined-behaviour checks stay on. `ASAN_OPTIONS=detect_leaks=1` turns the scan back
// on (with the suppressions below) for a run by hand.
extern "C" SICOM_SEM_SANITIZER const char *__asan_default_options() { return "detect_leaks=0"; }

extern "C" SICOM_SEM_SANITIZER const char *__lsan_default_options() {
    return "suppressions=" SICOM_LSAN_SUPRESSOES ":print_suppressions=0";
}

extern "C" SICOM_SEM_SANITIZER const char *__ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
