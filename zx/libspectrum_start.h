#pragma once

#include <string>

namespace korvel {

// Makes libspectrum ready, once for the process, before any other call into it, and has it keep
// its error reports instead of printing them to standard error.
void start_libspectrum();

// The words of libspectrum's last error report on this thread; empty before any.
const std::string& libspectrum_last_error();

}  // namespace korvel
