// ASCII case folding for names the installer compares without regard to case.
#pragma once
#include <string>
#include <string_view>

// Folds only the letters A to Z and a to z, by their distance of 32, and builds equality, prefix
// and ordering tests on that, so results do not depend on the locale and other bytes pass
// unchanged.
inline char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }
inline char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

inline bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

inline bool istarts_with(std::string_view text, std::string_view prefix) {
  // The size test comes first, so a text shorter than the prefix is refused before any cutting.
  return text.size() >= prefix.size() && iequals(text.substr(0, prefix.size()), prefix);
}

inline std::string to_lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = ascii_lower(c);
  return r;
}

inline std::string to_upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = ascii_upper(c);
  return r;
}

// Three-way comparison without regard to case, for sorted lists.
inline int icompare(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // Unsigned values make bytes above 127 sort after the ASCII ones even where char is signed.
    const unsigned char x = ascii_lower(a[i]), y = ascii_lower(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With an equal common part the shorter text sorts first, "App" before "Apps".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
