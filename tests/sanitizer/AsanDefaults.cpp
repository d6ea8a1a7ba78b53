// The address checker's defaults for the test programs; ASAN_OPTIONS still
// overrides each of them.
//
// The leak check at exit reads every thread's dynamic TLS blocks. This
// compiler's runtime guesses the size of such a block from the 16 bytes before
// it whenever the block starts 16 bytes into a page, which a small heap
// allocation does by chance (a plugin's library with thread-local data, such as
// the JPEG one the PDF printer loads): the check then reads a bogus range and
// the process aborts after every test passed. Not following those blocks only
// leaves the few pointers they hold unscanned, which can report a leak, never
// hide one.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
