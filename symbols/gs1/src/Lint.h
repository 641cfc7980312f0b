#pragma once

#include "gs1/AiTable.h"

#include <optional>
#include <string>
#include <string_view>

namespace gs1::detail {

// Why a component's characters `value`, which begin at `offset` in their element's data, break
// `lint`, in the words after "(AI): "; nothing when they keep it. The component's length and
// characters are already right.
std::optional<std::string> Violation(Lint lint, std::string_view value, std::size_t offset);

// A North American coupon code (8110) and a positive offer file coupon (8112), field by field.
std::optional<std::string> CouponViolation(std::string_view value);
std::optional<std::string> CouponOfferViolation(std::string_view value);

// "character 3": where in an element's data a fault is.
std::string At(std::size_t index);

bool IsDigit(char c);
int Number(std::string_view digits);
// YYMMDD, with DD 00 when `dayZero`: a real day. GS1 reads YY as the year within 49 years before
// and 50 after today, a window in which every year divisible by four is a leap year.
bool IsShortDate(std::string_view yymmdd, bool dayZero);

} // namespace gs1::detail
