#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace korvel {

// The one error a command can end with. The message is Russian text meant for the user: it names
// the field or the file at fault; front ends show it as it stands.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// What a front end tells the user of an exception that ended a command: a Failure's own message;
// for running out of memory or any other fault, words of the program's own, so that no exception
// ends the program without a message.
QString failure_message(const std::exception& error);

}  // namespace korvel
