// The pinhole camera of the 3D view. World units are board squares: the playing area spans
// x -4..4 (left to right), y -4..4 (far row to near row), its surface at z = 0, z up.
#pragma once
#include "vec.h"

struct Ray {
  Vec3 origin;
  Vec3 dir;  // unit length
};

struct Camera {
  Vec3 position;
  double m[3][3];  // world to camera: x right, y down, z forward
  double focal;    // pixels
  double cx, cy;   // principal point
  double ox = 0, oy = 0;  // offset of the rendered picture inside the full 3D picture

  Vec3 to_camera(Vec3 p) const;
  // Pixel coordinates of a world point (in the rendered picture).
  bool project(Vec3 p, double& u, double& v) const;
  Ray ray(double u, double v) const;
};

// The camera fitted so that each square's centre falls at the centre of its 60 x 60 box.
Camera board_camera();
// Centre of the dark square at display position p (1 to 32), on the board surface.
Vec3 square_centre(int p);
// A camera at `from` looking at `to` (the picture's up towards -y of the world when looking down).
Camera look_at(Vec3 from, Vec3 to, double focal, int width, int height);
