#include "tests/z80_machine.h"

#include <z80ex/z80ex.h>

#include <algorithm>

namespace korvel::fixture {

namespace {

constexpr std::uint16_t screen_start = 16384;
constexpr std::size_t bitmap_size = 6144;
constexpr std::size_t screen_bytes = 6912;

Z80EX_BYTE read_memory(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* machine)
{
    return static_cast<Z80Machine*>(machine)->memory[address];
}

void write_memory(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* machine)
{
    static_cast<Z80Machine*>(machine)->memory[address] = value;
}

Z80EX_BYTE read_port(Z80EX_CONTEXT*, Z80EX_WORD, void*) { return 0xFF; }
void write_port(Z80EX_CONTEXT*, Z80EX_WORD, Z80EX_BYTE, void*) {}
Z80EX_BYTE interrupt_vector(Z80EX_CONTEXT*, void*) { return 0xFF; }

}  // namespace

Z80Machine::Z80Machine()
    : cpu_(z80ex_create(read_memory, this, write_memory, this, read_port, this, write_port, this, interrupt_vector,
                        this))
{
}

Z80Machine::~Z80Machine() { z80ex_destroy(cpu_); }

void Z80Machine::load(std::uint16_t address, std::span<const std::uint8_t> bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        memory[std::uint16_t(address + i)] = bytes[i];
}

void Z80Machine::clear_screen()
{
    std::fill_n(memory.begin() + screen_start, bitmap_size, 0);
    std::fill_n(memory.begin() + screen_start + bitmap_size, screen_bytes - bitmap_size, 56);
}

std::span<const std::uint8_t, 6912> Z80Machine::screen() const
{
    return std::span(memory).subspan<screen_start, screen_bytes>();
}

bool Z80Machine::run(std::uint16_t pc, std::uint64_t t_state_budget)
{
    z80ex_set_reg(cpu_, regPC, pc);
    const std::uint64_t end = t_states_ + t_state_budget;
    while (t_states_ < end) {
        t_states_ += std::uint64_t(z80ex_step(cpu_));
        if (z80ex_doing_halt(cpu_))
            return true;
    }
    return false;
}

bool Z80Machine::call(std::uint16_t address, const Registers& registers, std::uint64_t t_state_budget,
                      std::uint16_t stack_top, std::uint16_t return_address)
{
    z80ex_reset(cpu_);
    memory[return_address] = 0x76;  // HALT
    const std::uint16_t sp = std::uint16_t(stack_top - 2);
    memory[sp] = std::uint8_t(return_address & 0xFF);
    memory[std::uint16_t(sp + 1)] = std::uint8_t(return_address >> 8);
    z80ex_set_reg(cpu_, regSP, sp);
    z80ex_set_reg(cpu_, regAF, registers.af);
    z80ex_set_reg(cpu_, regBC, registers.bc);
    z80ex_set_reg(cpu_, regDE, registers.de);
    z80ex_set_reg(cpu_, regHL, registers.hl);
    // z80ex keeps PC on a HALT while it waits: halted there means the routine returned.
    return run(address, t_state_budget) && z80ex_get_reg(cpu_, regPC) == return_address;
}

Z80Machine::Registers Z80Machine::registers() const
{
    return {z80ex_get_reg(cpu_, regAF), z80ex_get_reg(cpu_, regBC), z80ex_get_reg(cpu_, regDE),
            z80ex_get_reg(cpu_, regHL)};
}

std::uint16_t Z80Machine::sp() const { return z80ex_get_reg(cpu_, regSP); }

}  // namespace korvel::fixture
