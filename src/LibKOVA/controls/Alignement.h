#pragma once
#include <cstdint>

// Horizontal alignment of a text in its box, shared by the painted buttons
// and the printed reports.
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
