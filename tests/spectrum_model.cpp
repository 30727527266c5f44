/*
 * Builds the machine a test runs on: a Spectrum128 for the 128K model, otherwise a Z80Machine.
 */
#include "tests/spectrum_model.h"

#include "tests/spectrum_128k.h"
#include "tests/z80_machine.h"

namespace korvel::fixture {

std::unique_ptr<SpectrumCore> make_spectrum(SpectrumModel model)
{
    if (model == SpectrumModel::spectrum_128k)
        return std::make_unique<Spectrum128>();
    return std::make_unique<Z80Machine>();
}

}  // namespace korvel::fixture
