#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace korvel {

// korvel-cli's commands, in the order of the command table.
enum class Command { source, straight, diagonal, import, render, spectrum, scene, maze, engine };
inline constexpr int command_count = 9;

// Some of the commands: those an option goes with, or those a line holds.
class CommandSet {
public:
    constexpr CommandSet() = default;
    constexpr CommandSet(std::initializer_list<Command> commands)
    {
        for (const Command command : commands)
            add(command);
    }

    constexpr void add(Command command) { bits_ |= bit(command); }
    constexpr bool contains(Command command) const { return (bits_ & bit(command)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr int size() const { return std::popcount(bits_); }
    constexpr bool meets(CommandSet other) const { return (bits_ & other.bits_) != 0; }

    // The commands, in the table's order.
    std::vector<Command> members() const
    {
        std::vector<Command> commands;
        for (int i = 0; i < command_count; ++i)
            if (contains(Command(i)))
                commands.push_back(Command(i));
        return commands;
    }

private:
    static constexpr std::uint32_t bit(Command command) { return std::uint32_t(1) << int(command); }

    std::uint32_t bits_ = 0;
};

}  // namespace korvel
