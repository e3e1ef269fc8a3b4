/*
 * Maps world points to picture pixels and back through a pinhole camera, and builds cameras for
 * it. board_camera returns the fixed fitted view, look_at one aimed at a given point; both fill m
 * with orthonormal rows, which ray relies on. project goes through to_camera, and ray reverses the
 * same steps.
 */
#include "camera.h"

#include <cassert>

#include "square_geometry.h"

Vec3 Camera::to_camera(Vec3 p) const {
  const Vec3 d = p - position;
  return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
          m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

bool Camera::project(Vec3 p, double& u, double& v) const {
  const Vec3 c = to_camera(p);
  // Points level with or behind the camera have no image; u and v are then left untouched.
  if (c.z <= 1e-9) return false;
  u = cx + focal * c.x / c.z - ox;
  v = cy + focal * c.y / c.z - oy;
  return true;
}

Ray Camera::ray(double u, double v) const {
  const Vec3 c{(u + ox - cx) / focal, (v + oy - cy) / focal, 1.0};
  // Multiplies by the transpose of m, which is its inverse because the rows are orthonormal. A
  // matrix with scaling in it would break this.
  const Vec3 w{m[0][0] * c.x + m[1][0] * c.y + m[2][0] * c.z, m[0][1] * c.x + m[1][1] * c.y + m[2][1] * c.z,
               m[0][2] * c.x + m[1][2] * c.y + m[2][2] * c.z};
  return {position, normalize(w)};
}

Camera board_camera() {
  // Least-squares fit of position, yaw, pitch, roll and focal length to the 32 box centres
  // (residuals under 2.2 pixels, 0.76 rms).
  const double yaw = 0.04042690231514948, pitch = 0.9131385493847006, roll = -0.029971405556244973;
  Camera cam;
  cam.position = {0.4416624363463836, 11.370236002696977, 13.872818488843635};
  cam.focal = 1021.4789069406529;
  cam.cx = 350;  // the principal point of the fit
  cam.cy = 255;
  // camera axes from the world: x = X, y = -Z, z = -Y, then yaw about Z, pitch about x, roll about z
  const double cyw = std::cos(yaw), syw = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
  const double cr = std::cos(roll), sr = std::sin(roll);
  const double base[3][3] = {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}};
  const double rz[3][3] = {{cyw, -syw, 0}, {syw, cyw, 0}, {0, 0, 1}};
  const double rx[3][3] = {{1, 0, 0}, {0, cp, -sp}, {0, sp, cp}};
  const double rr[3][3] = {{cr, -sr, 0}, {sr, cr, 0}, {0, 0, 1}};
  auto mul = [](const double a[3][3], const double b[3][3], double out[3][3]) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  };
  double t1[3][3], t2[3][3];
  // The product is roll * pitch * base * yaw, so a world vector is turned by yaw first and by roll
  // last. Changing the order changes the fitted view.
  mul(base, rz, t1);
  mul(rx, t1, t2);
  mul(rr, t2, cam.m);
  return cam;
}

Vec3 square_centre(int p) {
  assert(p >= 1 && p <= 32);
  // Four dark squares per row, starting at column 1 in even rows and column 0 in odd ones. Square
  // 1 gives (-2.5, -3.5) and square 5 gives (-3.5, -2.5).
  const int row = (p - 1) / 4;
  const int col = 2 * ((p - 1) % 4) + (row % 2 == 0 ? 1 : 0);
  return {col - 3.5, row - 3.5, 0.0};
}

Camera look_at(Vec3 from, Vec3 to, double focal, int width, int height) {
  const Vec3 forward = normalize(to - from);
  const Vec3 x_axis{1, 0, 0};
  // The world x axis with its part along the view removed, which keeps the horizon level. The view
  // must not run along x, or nothing is left to normalize.
  const Vec3 right = normalize(x_axis - forward * dot(x_axis, forward));
  // Right cross forward points down because the world axes are left-handed; looking straight down
  // it gives +y.
  const Vec3 down{right.y * forward.z - right.z * forward.y, right.z * forward.x - right.x * forward.z,
                  right.x * forward.y - right.y * forward.x};
  Camera cam;
  cam.position = from;
  const Vec3 rows[3] = {right, down, forward};
  for (int i = 0; i < 3; ++i) {
    cam.m[i][0] = rows[i].x;
    cam.m[i][1] = rows[i].y;
    cam.m[i][2] = rows[i].z;
  }
  cam.focal = focal;
  cam.cx = width / 2.0;
  cam.cy = height / 2.0;
  return cam;
}
