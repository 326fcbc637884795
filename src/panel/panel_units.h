// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Conversions between what the model stores and what the panel shows.
// Shown values are single-precision products; edits are formed in double.

// Radians to tenths of a degree.
constexpr float kTenthsPerRadian = 572.95776f;
// Tenths of a degree to radians: the single-precision reciprocal.
constexpr float kRadiansPerTenth = 1.0f / kTenthsPerRadian;
// Model units to thousandths, and back.
constexpr float kThousandthsPerUnit = 1000.0f;
constexpr double kUnitsPerThousandth = 0.001;
// Onion opacity to percent, and back.
constexpr float kPercentPerOpacity = 100.0f;
constexpr float kOpacityPerPercent = 0.01f;
// Spin step per unit of controls sensitivity.
constexpr float kStepPerSensitivity = 5.0f;
