// Fontconfig keeps pointers to its heap inside the font caches it maps from disk, where the leak
// checker cannot see them, so every process that lays out text seems to leak fontconfig memory.
// Only allocations made inside fontconfig itself are let through; ours are still checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
