#pragma once

#include <stdexcept>
#include <string>

namespace korvel {

// The one error a command can end with. The message is UTF-8 Russian text meant for the user:
// it names the field or the file at fault; front ends show it as it stands.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace korvel
