// Linked into every test program of the sanitizer build. LeakSanitizer looks for leaks when the
// process ends; by then Mesa has unloaded its DRI driver (when the X connection closes), and
// leaks inside a library that is gone show as "<unknown module>", which no suppression can
// match. Taking dlclose over keeps every library loaded to the end, so the rules in lsan.supp
// can name the library a leak lies in, and LeakSanitizer still sees what the library's globals
// hold.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
