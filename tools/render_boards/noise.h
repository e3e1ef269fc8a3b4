// Deterministic procedural noise (integer hashing, no random state).
#pragma once
#include <cstdint>

double hash01(int32_t x, int32_t y, uint32_t seed);  // 0..1
double value_noise(double x, double y, uint32_t seed);  // smooth, 0..1
double fbm(double x, double y, uint32_t seed, int octaves = 5);  // about 0..1
// Distance to the nearest and second-nearest feature point of a jittered grid.
void cells(double x, double y, uint32_t seed, double& f1, double& f2, double& id);
