#pragma once

#include <memory>

#include "tests/spectrum_core.h"

namespace korvel::fixture {

// The Spectrums the tests run Z80 code on.
enum class SpectrumModel { spectrum_48k, spectrum_128k };

// A machine of that model as it starts: a Z80Machine or a Spectrum128.
std::unique_ptr<SpectrumCore> make_spectrum(SpectrumModel model);

}  // namespace korvel::fixture
