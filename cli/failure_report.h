#pragma once

#include <cstdio>
#include <functional>
#include <vector>

#include "common/warning.h"

namespace korvel {

// Runs the program's body and answers its exit status. Whatever exception ends it is printed on
// errors as "korvel-cli: " and the message the window would show, and the status is 1: a
// Failure's own message, or the words for running out of memory or for an internal fault.
int report_failures(const std::function<int()>& body, std::FILE* errors);

// Prints a warning on errors as one line, "korvel-cli: предупреждение: " and its text.
void report_warning(const QString& text, std::FILE* errors);
// Prints each warning of a command so.
void report_warnings(const std::vector<Warning>& warnings, std::FILE* errors);
// Prints what a command tells besides its files on errors as one line, "korvel-cli: " and the text.
void report_note(const QString& text, std::FILE* errors);

}  // namespace korvel
