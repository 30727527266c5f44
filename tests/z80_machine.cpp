#include "tests/z80_machine.h"

#include <z80ex/z80ex.h>

#include <algorithm>
#include <utility>

namespace korvel::fixture {

namespace {

constexpr std::uint16_t rom_end = 16384;
constexpr std::uint16_t screen_start = 16384;
constexpr std::size_t bitmap_size = 6144;
constexpr std::size_t screen_bytes = 6912;
constexpr std::uint64_t t_states_per_frame = 69888;

Z80EX_BYTE interrupt_vector(Z80EX_CONTEXT*, void*) { return 0xFF; }

}  // namespace

// z80ex's callbacks, each handed the machine as its user data.
struct Z80Callbacks {
    static Z80Machine& machine(void* user_data) { return *static_cast<Z80Machine*>(user_data); }
    static Z80EX_BYTE read_memory(Z80EX_CONTEXT*, Z80EX_WORD address, int m1_state, void* user_data)
    {
        return machine(user_data).read_memory(address, m1_state != 0);
    }
    static void write_memory(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* user_data)
    {
        machine(user_data).write_memory(address, value);
    }
    static Z80EX_BYTE read_port(Z80EX_CONTEXT*, Z80EX_WORD port, void* user_data)
    {
        return machine(user_data).read_port(port);
    }
    static void write_port(Z80EX_CONTEXT*, Z80EX_WORD port, Z80EX_BYTE value, void* user_data)
    {
        machine(user_data).write_port(port, value);
    }
};

Z80Machine::Z80Machine()
    : cpu_(z80ex_create(Z80Callbacks::read_memory, this, Z80Callbacks::write_memory, this, Z80Callbacks::read_port,
                        this, Z80Callbacks::write_port, this, interrupt_vector, this))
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

std::uint8_t Z80Machine::read_memory(std::uint16_t address, bool opcode_fetch)
{
    if (opcode_fetch && address < rom_end)
        ++rom_fetches_;
    return memory[address];
}

void Z80Machine::write_memory(std::uint16_t address, std::uint8_t value)
{
    if (before_screen_write && address >= screen_start && address < screen_start + screen_bytes)
        std::exchange(before_screen_write, nullptr)();
    if (address >= rom_end)
        memory[address] = value;
}

// The ULA answers every even port: each half-row whose address line is low adds the keys held
// down on it; bits 5 to 7 read 1 with nothing on the EAR socket.
std::uint8_t Z80Machine::read_port(std::uint16_t port) const
{
    if (port & 1)
        return 0xFF;
    std::uint8_t answer = 0xFF;
    for (int half_row = 0; half_row < 8; ++half_row)
        if (!(port & (0x100 << half_row)))
            answer &= std::uint8_t(~half_rows_down_[std::size_t(half_row)]);
    return answer;
}

void Z80Machine::write_port(std::uint16_t port, std::uint8_t value)
{
    if (!(port & 1))
        border_ = value & 7;
}

void Z80Machine::press(Key key) { half_rows_down_[std::size_t(key.half_row)] |= std::uint8_t(1 << key.bit); }

void Z80Machine::release_keys() { half_rows_down_.fill(0); }

void Z80Machine::set_cpu(const Cpu& cpu)
{
    z80ex_reset(cpu_);
    const std::pair<Z80_REG_T, std::uint16_t> values[] = {
        {regAF, cpu.main.af},       {regBC, cpu.main.bc},       {regDE, cpu.main.de},
        {regHL, cpu.main.hl},       {regAF_, cpu.alternate.af}, {regBC_, cpu.alternate.bc},
        {regDE_, cpu.alternate.de}, {regHL_, cpu.alternate.hl}, {regIX, cpu.ix},
        {regIY, cpu.iy},            {regSP, cpu.sp},            {regPC, cpu.pc},
        {regI, cpu.i},              {regR, cpu.r},              {regR7, cpu.r & 0x80},
        {regIM, cpu.im},            {regIFF1, cpu.iff1},        {regIFF2, cpu.iff2},
    };
    for (const auto& [reg, value] : values)
        z80ex_set_reg(cpu_, reg, value);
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

void Z80Machine::run_frames(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        const std::uint64_t end = t_states_ + t_states_per_frame;
        while (t_states_ < end)
            t_states_ += std::uint64_t(z80ex_step(cpu_));
        t_states_ += std::uint64_t(z80ex_int(cpu_));
    }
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

bool Z80Machine::halted() const { return z80ex_doing_halt(cpu_) != 0; }

}  // namespace korvel::fixture
