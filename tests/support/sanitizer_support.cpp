extern "C" {

// Mesa keeps memory in drivers that it unloads at exit, which would then read as leaks with no stack.
int dlclose(void* /*library*/) { return 0; }

const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:_dri.so\n"; }

// The sanitizer guesses the extent of a driver's thread-local memory, now and then wrongly, and its leak check then
// crashes on the guess. What the loader allocates is searched without it.
const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

const char* __lsan_default_options() { return "print_suppressions=0"; }
const char* __ubsan_default_options() { return "print_stacktrace=1"; }
}
