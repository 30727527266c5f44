#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <variant>

#include "cli/command_set.h"
#include "common/controls.h"

namespace korvel {

// The options whose values the program asks for; those of the window's controls reach the
// controls instead.
enum class Option {
    syntax, wide_counts, level_attributes, directory, preview, quiet, watch, solid,
    views, sheet, mirror, map, diagonal_set, wall, at, facing, edges, cover, frame, origin, buffer, lang, help, version
};

// The check boxes of the face kinds, which --faces ticks by their words.
struct FaceKindBoxes {};
// The sliders of the RGB conversion, which --thresholds sets in this order.
struct ThresholdBars {
    static constexpr ScrollBarId bars[] = {ScrollBar1, ScrollBar2, ScrollBar3};
};

// The window's controls an option stands for, if any.
using WindowControl = std::variant<std::monostate, EditId, CheckBoxId, FaceKindBoxes, ThresholdBars>;

// What the help shows after an option that takes a value.
struct ValueName {
    const char* text = nullptr;  // marked for translation; none for an option without a value
    bool translated = true;      // false for a spelling the line takes as it stands, "x|y|xy"
};

// One row of the option table: an option of the line and all that the program knows of it.
struct OptionRow {
    const char* name = nullptr;
    const char* short_name = nullptr;
    std::optional<Option> id{};  // none for an option of the window's controls
    WindowControl control{};
    // An edit field's option takes a number, and an edit field's or a check box's option has the
    // control's default and help; the other rows give theirs.
    ValueName value{};
    const char* default_value = nullptr;  // as the line would give it; none where there is none to give
    QString (*help)() = nullptr;
    CommandSet commands{};  // the commands it goes with; none for an option of the whole line
    // The message for a line that gives it without any of its commands, marked for translation,
    // %1… the commands; none for the usual "Параметр --name относится к команде…".
    const char* refusal = nullptr;
};

// Every option, in the order of the help.
std::span<const OptionRow> option_table();
// The row of an option whose value the program reads.
const OptionRow& option_row(Option option);

// Its help, in the language of the texts.
QString option_help(const OptionRow& row);
// The value name the help shows, "ЧИСЛО"; empty for an option without a value.
QString option_value_name(const OptionRow& row);
// The value the option has when the line does not give it, as the line would give it; empty where
// there is none (a flag, an optional file, a default that depends on another file).
QString option_default(const OptionRow& row);
// The designer names of the controls it stands for, "CheckBox10", "CheckBox7"; none for an option of
// no control.
QStringList option_controls(const OptionRow& row);
// The message for a line that gives the option without any of the commands it goes with.
QString option_refusal(const OptionRow& row);

}  // namespace korvel
