#include "zx/libspectrum_start.h"

#include <libspectrum.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace korvel {

namespace {

thread_local std::string last_error;

// libspectrum reports an error through this function before it returns the error's code.
libspectrum_error keep_error(libspectrum_error error, const char* format, va_list arguments)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    last_error = text;
    return error;
}

}  // namespace

void start_libspectrum()
{
    static std::once_flag started;
    std::call_once(started, [] {
        libspectrum_error_function = keep_error;
        libspectrum_init();
    });
}

const std::string& libspectrum_last_error() { return last_error; }

}  // namespace korvel
