#pragma once

#include <cstdint>
#include <string_view>

// The published code lists GS1's linters check against (generate/iso_codes.py makes them).
namespace gs1::detail {

bool IsCountry(int numeric);               // ISO 3166-1 numeric
bool IsCountryAlpha2(std::string_view code); // ISO 3166-1 alpha-2, capitals
bool IsCurrency(int numeric);              // ISO 4217 numeric

} // namespace gs1::detail
