// Small vector maths for the board renderer.
#pragma once
#include <algorithm>
#include <cmath>

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(double s, Vec3 a) { return a * s; }
inline Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3& operator+=(Vec3& a, Vec3 b) { return a = a + b; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }
// Needs a non-zero vector: a zero length makes the factor infinite, and 0 times infinity is NaN.
inline Vec3 normalize(Vec3 a) { return a * (1.0 / length(a)); }
inline Vec3 mix(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }
// Reads the high byte first: 0xFF8000 becomes {1, 128/255, 0}; bits above the low 24 are masked
// off.
inline Vec3 rgb(int hex) { return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0}; }

inline double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
inline double smoothstep(double a, double b, double v) {
  // The bounds must differ, or this divides by zero. With a = 0, b = 2 and v = 0.5, t is 0.25 and
  // the result 0.0625 * 2.5 = 0.15625.
  const double t = clamp01((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}
inline double mixd(double a, double b, double t) { return a + (b - a) * t; }
inline double len2(double x, double y) { return std::sqrt(x * x + y * y); }
