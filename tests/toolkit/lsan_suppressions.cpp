// fontconfig keeps what it parsed from its configuration files for the life of the process; the
// leak checker of the sanitizer builds is told not to count it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
