/*
 * Produces repeatable noise from integer hashes of grid coordinates and a seed, with no stored
 * state, so calls from several threads do not disturb each other. value_noise blends hashed corner
 * values, fbm sums octaves of it, and cells measures distances to hashed points.
 */
#include "noise.h"

#include <cmath>

#include "vec.h"

namespace {

uint32_t mix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}
uint32_t hash2(int32_t x, int32_t y, uint32_t seed) {
  // y is mixed before x joins in, so swapping x and y gives a different hash.
  return mix32(uint32_t(x) * 0x9E3779B1U ^ mix32(uint32_t(y) * 0x85EBCA77U ^ seed));
}
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

double hash01(int32_t x, int32_t y, uint32_t seed) { return hash2(x, y, seed) / 4294967295.0; }

double value_noise(double x, double y, uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int32_t ix = int32_t(fx), iy = int32_t(fy);
  // The fade curve is flat at 0 and 1, so neighbouring grid cells join without a crease.
  const double tx = fade(x - fx), ty = fade(y - fy);
  auto h = [&](int dx, int dy) { return hash01(ix + dx, iy + dy, seed); };
  return lerp(lerp(h(0, 0), h(1, 0), tx), lerp(h(0, 1), h(1, 1), tx), ty);
}

double fbm(double x, double y, uint32_t seed, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * value_noise(x, y, seed + uint32_t(i) * 101U);
    norm += amp;
    // rotate a little each octave so that the grid does not show
    const double nx = 1.6 * x + 1.2 * y, ny = -1.2 * x + 1.6 * y;
    x = nx + 7.3;
    y = ny + 1.9;
    amp *= 0.5;
  }
  // Five octaves have weights adding up to 0.96875; dividing restores the 0 to 1 range. octaves
  // must be at least 1.
  return sum / norm;
}

void cells(double x, double y, uint32_t seed, double& f1, double& f2, double& id) {
  const int32_t ix = int32_t(std::floor(x)), iy = int32_t(std::floor(y));
  f1 = f2 = 1e9;
  id = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int32_t cx = ix + dx, cy = iy + dy;
      const double px = cx + hash01(cx, cy, seed), py = cy + hash01(cx, cy, seed ^ 0xABCDU);
      const double d = len2(px - x, py - y);
      if (d < f1) {
        // The old nearest distance moves to f2 before f1 is replaced.
        f2 = f1;
        f1 = d;
        id = hash01(cx, cy, seed ^ 0x5151U);
      } else if (d < f2) {
        f2 = d;
      }
    }
}
