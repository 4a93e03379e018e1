// Defaults for the sanitizer build, linked into every program of it (the game and the tests).
// A sanitizer report gets exit codes of its own, so that it never reads as a failed script check
// (1) or a script error (2).
extern "C" {

// Fontconfig keeps pointers to its heap inside the font caches it maps from disk, where the leak
// checker cannot see them, so every process that lays out text seems to leak fontconfig memory.
// Only allocations made inside fontconfig itself are let through; ours are still checked.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

const char* __asan_default_options() {
    return "exitcode=86:detect_leaks=1";
}

const char* __lsan_default_options() {
    return "exitcode=87";
}

const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1:exitcode=88";
}
}
