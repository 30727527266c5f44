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
    if (contention_)
        bus_.push_back({opcode_fetch ? Z80Cycle::fetch : Z80Cycle::read, address, memory[address]});
    return memory[address];
}

void Z80Machine::write_memory(std::uint16_t address, std::uint8_t value)
{
    if (contention_)
        bus_.push_back({Z80Cycle::write, address, value});
    if (before_screen_write && address >= screen_start && address < screen_start + screen_bytes)
        std::exchange(before_screen_write, nullptr)();
    if (address >= rom_end)
        memory[address] = value;
}

// The ULA answers every even port: each half-row whose address line is low adds the keys held
// down on it; bits 5 to 7 read 1 with nothing on the EAR socket.
std::uint8_t Z80Machine::read_port(std::uint16_t port)
{
    std::uint8_t answer = 0xFF;
    if (!(port & 1))
        for (int half_row = 0; half_row < 8; ++half_row)
            if (!(port & (0x100 << half_row)))
                answer &= std::uint8_t(~half_rows_down_[std::size_t(half_row)]);
    if (contention_)
        bus_.push_back({Z80Cycle::input, port, answer});
    return answer;
}

void Z80Machine::write_port(std::uint16_t port, std::uint8_t value)
{
    if (contention_)
        bus_.push_back({Z80Cycle::output, port, value});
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
        step();
        if (z80ex_doing_halt(cpu_))
            return true;
    }
    return false;
}

void Z80Machine::run_frames(int frames)
{
    const std::uint64_t end = frames_begun_ + std::uint64_t(frames);
    while (frames_begun_ < end)
        step();
}

int Z80Machine::run_instruction(std::uint16_t pc)
{
    z80ex_set_reg(cpu_, regPC, pc);
    const std::uint64_t before = t_states_;
    do
        step();
    while (z80ex_last_op_type(cpu_) != 0);
    return int(t_states_ - before);
}

void Z80Machine::set_frame_t_state(std::uint32_t t)
{
    frame_t_ = t % frame_.frame_t_states();
    interrupt_raised_ = false;
}

void Z80Machine::set_contention(bool on)
{
    if (on)
        contention_.emplace(frame_);
    else
        contention_.reset();
    instruction_cycles_.clear();
}

std::uint64_t Z80Machine::contention_waits(std::uint16_t first, std::uint32_t end) const
{
    return contention_ ? contention_->waits_at(first, end) : 0;
}

void Z80Machine::step()
{
    if (!contention_)
        advance(z80ex_step(cpu_));
    else {
        // z80ex_last_op_type is the prefix the next opcode follows.
        const std::uint8_t prefix = z80ex_last_op_type(cpu_);
        if (prefix == 0)
            instruction_cycles_.clear();
        bus_.clear();
        const int t_states = z80ex_step(cpu_);
        advance(contended_t_states(prefix, t_states));
    }
    take_interrupt();
}

void Z80Machine::take_interrupt()
{
    if (!interrupt_raised_)
        return;
    if (frame_t_ >= std::uint32_t(frame_.interrupt_t_states)) {
        interrupt_raised_ = false;
        return;
    }
    bus_.clear();
    const int t_states = z80ex_int(cpu_);
    if (t_states == 0)
        return;
    interrupt_raised_ = false;
    instruction_cycles_.clear();
    advance(contention_ ? contended_t_states(0, t_states) : t_states);
}

// The wait states are worked out once the step has run, from its cycles in the Z80's order, rather
// than added from the callbacks with z80ex_w_states: z80ex calls back for an instruction's second
// operand byte (LD BC,nn, JP, CALL, the displacement and opcode after DDh CBh) at the T-state of the
// first, so its T-state cannot place those cycles, and nothing in the machine reads the clock
// within a step.
int Z80Machine::contended_t_states(std::uint8_t prefix, int t_states)
{
    const std::uint16_t ir = std::uint16_t(z80ex_get_reg(cpu_, regI) << 8 | (z80ex_get_reg(cpu_, regR) & 0x7F)
                                           | (z80ex_get_reg(cpu_, regR7) & 0x80));
    const std::vector<Z80Cycle> cycles = step_cycles(bus_, prefix, t_states, ir);
    instruction_cycles_.insert(instruction_cycles_.end(), cycles.begin(), cycles.end());
    return int(contention_->run(cycles, frame_t_) - frame_t_);
}

// The clock, and the interrupt raised when it passes into the next frame.
void Z80Machine::advance(int t_states)
{
    t_states_ += std::uint64_t(t_states);
    frame_t_ += std::uint32_t(t_states);
    if (frame_t_ >= frame_.frame_t_states()) {
        frame_t_ -= frame_.frame_t_states();
        ++frames_begun_;
        interrupt_raised_ = true;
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
