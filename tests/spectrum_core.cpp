#include "tests/spectrum_core.h"

#include <z80ex/z80ex.h>

#include <algorithm>
#include <utility>

namespace korvel::fixture {

namespace {

constexpr std::uint16_t rom_end = 16384;
constexpr std::uint16_t quarter_size = 16384;
constexpr std::size_t bitmap_size = 6144;
constexpr std::size_t screen_bytes = 6912;

Z80EX_BYTE interrupt_vector(Z80EX_CONTEXT*, void*) { return 0xFF; }

}  // namespace

// z80ex's callbacks, each handed the machine as its user data.
struct Z80Callbacks {
    static SpectrumCore& machine(void* user_data) { return *static_cast<SpectrumCore*>(user_data); }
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

SpectrumCore::SpectrumCore(const TvFrame& frame)
    : cpu_(z80ex_create(Z80Callbacks::read_memory, this, Z80Callbacks::write_memory, this, Z80Callbacks::read_port,
                        this, Z80Callbacks::write_port, this, interrupt_vector, this)),
      frame_(frame)
{
}

SpectrumCore::~SpectrumCore() { z80ex_destroy(cpu_); }

void SpectrumCore::map_quarter(int q, std::uint8_t* bytes, bool writable, bool contended)
{
    quarters_[std::size_t(q)] = {bytes, writable};
    const ContendedQuarters bit = ContendedQuarters(1 << q);
    contended_quarters_ = contended ? contended_quarters_ | bit : contended_quarters_ & ~bit;
}

std::uint8_t* SpectrumCore::byte_at(std::uint16_t address) const
{
    return quarters_[address / quarter_size].bytes + address % quarter_size;
}

void SpectrumCore::load(std::uint16_t address, std::span<const std::uint8_t> bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        poke(std::uint16_t(address + i), bytes[i]);
}

void SpectrumCore::poke(std::uint16_t address, std::uint8_t value) { *byte_at(address) = value; }

std::uint8_t SpectrumCore::peek(std::uint16_t address) const { return *byte_at(address); }

void SpectrumCore::clear_screen()
{
    std::fill_n(screen_, bitmap_size, 0);
    std::fill_n(screen_ + bitmap_size, screen_bytes - bitmap_size, 56);
}

std::span<const std::uint8_t, 6912> SpectrumCore::screen() const
{
    return std::span<const std::uint8_t, screen_bytes>(screen_, screen_bytes);
}

std::uint8_t SpectrumCore::read_memory(std::uint16_t address, bool opcode_fetch)
{
    if (opcode_fetch && address < rom_end)
        ++rom_fetches_;
    const std::uint8_t value = *byte_at(address);
    if (contention_)
        bus_.push_back({opcode_fetch ? Z80Cycle::fetch : Z80Cycle::read, address, value});
    return value;
}

void SpectrumCore::write_memory(std::uint16_t address, std::uint8_t value)
{
    if (contention_)
        bus_.push_back({Z80Cycle::write, address, value});
    std::uint8_t* const byte = byte_at(address);
    // The screen is told by where the byte lies, not by its address: a 128K's bank 7 is shown
    // wherever the CPU reaches it.
    if (before_screen_write && std::less_equal<>()(screen_, byte) && std::less<>()(byte, screen_ + screen_bytes))
        std::exchange(before_screen_write, nullptr)();
    if (on_write)
        on_write(address, instruction_);
    if (quarters_[address / quarter_size].writable)
        *byte = value;
}

// The ULA answers every even port: each half-row whose address line is low adds the keys held
// down on it; bits 5 to 7 read 1 with nothing on the EAR socket.
std::uint8_t SpectrumCore::read_port(std::uint16_t port)
{
    std::uint8_t answer = 0xFF;
    if (!(port & 1))
        for (int half_row = 0; half_row < 8; ++half_row)
            if (!(port & (0x100 << half_row)))
                answer &= std::uint8_t(~half_rows_down_[std::size_t(half_row)]);
    if (contention_)
        bus_.push_back({Z80Cycle::input, port, answer});
    io_cycle(port, answer);
    return answer;
}

void SpectrumCore::write_port(std::uint16_t port, std::uint8_t value)
{
    if (contention_)
        bus_.push_back({Z80Cycle::output, port, value});
    if (!(port & 1))
        border_ = value & 7;
    io_cycle(port, value);
}

void SpectrumCore::press(Key key) { half_rows_down_[std::size_t(key.half_row)] |= std::uint8_t(1 << key.bit); }

void SpectrumCore::release_keys() { half_rows_down_.fill(0); }

void SpectrumCore::set_cpu(const Cpu& cpu)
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

void SpectrumCore::reset() { z80ex_reset(cpu_); }

bool SpectrumCore::run(std::uint16_t pc, std::uint64_t t_state_budget)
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

void SpectrumCore::run_frames(int frames)
{
    const std::uint64_t end = frames_begun_ + std::uint64_t(frames);
    while (frames_begun_ < end)
        step();
}

int SpectrumCore::run_instruction(std::uint16_t pc)
{
    z80ex_set_reg(cpu_, regPC, pc);
    const std::uint64_t before = t_states_;
    do
        step();
    while (z80ex_last_op_type(cpu_) != 0);
    return int(t_states_ - before);
}

void SpectrumCore::set_frame_t_state(std::uint32_t t)
{
    frame_t_ = t % frame_.frame_t_states();
    interrupt_raised_ = false;
}

void SpectrumCore::set_contention(bool on)
{
    if (on)
        contention_.emplace(frame_);
    else
        contention_.reset();
    instruction_cycles_.clear();
}

std::uint64_t SpectrumCore::contention_waits(std::uint16_t first, std::uint32_t end) const
{
    return contention_ ? contention_->waits_at(first, end) : 0;
}

void SpectrumCore::step()
{
    if (z80ex_last_op_type(cpu_) == 0)
        instruction_ = z80ex_get_reg(cpu_, regPC);
    if (!contention_)
        advance(z80ex_step(cpu_));
    else {
        // z80ex_last_op_type is the prefix the next opcode follows.
        const std::uint8_t prefix = z80ex_last_op_type(cpu_);
        if (prefix == 0)
            instruction_cycles_.clear();
        bus_.clear();
        const ContendedQuarters quarters = contended_quarters_;
        const int t_states = z80ex_step(cpu_);
        advance(contended_t_states(prefix, t_states, quarters));
    }
    take_interrupt();
}

void SpectrumCore::take_interrupt()
{
    if (!interrupt_raised_)
        return;
    if (frame_t_ >= std::uint32_t(frame_.interrupt_t_states)) {
        interrupt_raised_ = false;
        return;
    }
    bus_.clear();
    instruction_ = z80ex_get_reg(cpu_, regPC);
    const int t_states = z80ex_int(cpu_);
    if (t_states == 0)
        return;
    interrupt_raised_ = false;
    instruction_cycles_.clear();
    advance(contention_ ? contended_t_states(0, t_states, contended_quarters_) : t_states);
}

// The wait states are worked out once the step has run, from its cycles in the Z80's order, rather
// than added from the callbacks with z80ex_w_states: z80ex calls back for an instruction's second
// operand byte (LD BC,nn, JP, CALL, the displacement and opcode after DDh CBh) at the T-state of the
// first, so its T-state cannot place those cycles, and nothing in the machine reads the clock
// within a step. A step has at most one I/O cycle, and only there can the memory's paging change:
// the cycles up to it are contended as the quarters were when the step began, those after it (the
// T-states OTIR spends going round) as they are now.
int SpectrumCore::contended_t_states(std::uint8_t prefix, int t_states, ContendedQuarters quarters)
{
    const std::uint16_t ir = std::uint16_t(z80ex_get_reg(cpu_, regI) << 8 | (z80ex_get_reg(cpu_, regR) & 0x7F)
                                           | (z80ex_get_reg(cpu_, regR7) & 0x80));
    const std::vector<Z80Cycle> cycles = step_cycles(bus_, prefix, t_states, ir);
    instruction_cycles_.insert(instruction_cycles_.end(), cycles.begin(), cycles.end());
    const auto io = std::ranges::find_if(cycles, [](const Z80Cycle& cycle) {
        return cycle.kind == Z80Cycle::input || cycle.kind == Z80Cycle::output;
    });
    const auto paged = io == cycles.end() ? io : io + 1;
    const std::uint64_t t = contention_->run(std::span(cycles.begin(), paged), frame_t_, quarters);
    return int(contention_->run(std::span(paged, cycles.end()), t, contended_quarters_) - frame_t_);
}

// The clock, and the interrupt raised when it passes into the next frame.
void SpectrumCore::advance(int t_states)
{
    t_states_ += std::uint64_t(t_states);
    frame_t_ += std::uint32_t(t_states);
    if (frame_t_ >= frame_.frame_t_states()) {
        frame_t_ -= frame_.frame_t_states();
        ++frames_begun_;
        interrupt_raised_ = true;
    }
}

bool SpectrumCore::call(std::uint16_t address, const Registers& registers, std::uint64_t t_state_budget,
                        std::uint16_t stack_top, std::uint16_t return_address)
{
    z80ex_reset(cpu_);
    poke(return_address, 0x76);  // HALT
    const std::uint16_t sp = std::uint16_t(stack_top - 2);
    poke(sp, std::uint8_t(return_address & 0xFF));
    poke(std::uint16_t(sp + 1), std::uint8_t(return_address >> 8));
    z80ex_set_reg(cpu_, regSP, sp);
    z80ex_set_reg(cpu_, regAF, registers.af);
    z80ex_set_reg(cpu_, regBC, registers.bc);
    z80ex_set_reg(cpu_, regDE, registers.de);
    z80ex_set_reg(cpu_, regHL, registers.hl);
    // z80ex keeps PC on a HALT while it waits: halted there means the routine returned.
    return run(address, t_state_budget) && z80ex_get_reg(cpu_, regPC) == return_address;
}

SpectrumCore::Registers SpectrumCore::registers() const
{
    return {z80ex_get_reg(cpu_, regAF), z80ex_get_reg(cpu_, regBC), z80ex_get_reg(cpu_, regDE),
            z80ex_get_reg(cpu_, regHL)};
}

std::uint16_t SpectrumCore::sp() const { return z80ex_get_reg(cpu_, regSP); }

bool SpectrumCore::halted() const { return z80ex_doing_halt(cpu_) != 0; }

}  // namespace korvel::fixture
