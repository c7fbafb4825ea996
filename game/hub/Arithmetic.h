// 32-bit arithmetic that holds to the range instead of overflowing: cricket numbers, wallet
// balances and table counts can come from the store, so any of them may sit at the limit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace crease {

inline std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// a + b held to the 32-bit range: a wallet never wraps round to a negative balance.
inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  return Clamp32(static_cast<std::int64_t>(a) + b);
}

}  // namespace crease
