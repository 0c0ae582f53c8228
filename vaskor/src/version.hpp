// The solver's name, version and release date as the banner prints them.
#pragma once

namespace vaskor {

inline constexpr const char* kVersion = "1.0";
inline constexpr const char* kReleaseDate = "2026-12-16";
inline constexpr const char* kDescription = "Free-Surface Potential-Flow Panel Solver for Sailing Yachts";
inline constexpr const char* kDescriptionLower = "free-surface potential-flow panel solver for sailing yachts";

}  // namespace vaskor
