#pragma once
#include <compare>
#include <cstdint>

// Version of a data file: major, minor, release, build.
struct TVersionFichier {
  int32_t Majeur = 0;
  int32_t Mineur = 0;
  int32_t Revision = 0;
  int32_t Construction = 0;
  friend constexpr auto operator<=>(const TVersionFichier&, const TVersionFichier&) = default;
};

// The version every file is written with, and the oldest one read.
inline constexpr TVersionFichier VersionFichierCourante{5, 1, 4, 1};
inline constexpr TVersionFichier VersionFichierMinimale{4, 9, 0, 0};
