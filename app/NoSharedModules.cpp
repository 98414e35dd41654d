// The static play command loads no shared modules. SQLite's extension loader (which the game
// never uses) is linked to this refusal instead of the static C library's dlopen, which would
// need that library's shared copy at run time.
extern "C" void* __wrap_dlopen(const char*, int) {
    return nullptr;
}
