// The one answer to "does this reading differ from the reference?", for the
// sampling tick, the potion tick, the look before a press and fast reaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "settings/options.h"

namespace bk {

// True when the current colour text shows the bar as full: the same text,
// or, with a tolerance, two colours whose red, green and blue each differ by
// at most `tolerance`. A text that is no colour (the initial names, or a
// point that could not be read) matches only itself.
bool colours_match(std::string_view reference, std::string_view current, int tolerance);

// The colour a colour text of a readable pixel stands for (decimal, at most
// 0xFFFFFF); nullopt for any other text.
std::optional<std::uint32_t> colour_value(std::string_view text);

}  // namespace bk
