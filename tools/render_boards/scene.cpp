/*
 * Turns one pixel of the board scene into a colour by sending nine rays through it and shading
 * what each one meets. Each ray is tested against the board box first, then against the piece up
 * to that distance, and falls through to the ground plane or the sky. The piece is a distance
 * function marched in steps, while the board and ground are solved directly. Two further functions
 * tell a caller which pixels a piece can change; they repeat the sample positions, bounds and
 * shadow terms of the shading path, so a change to one side must be made in both.
 */
#include "scene.h"

#include <cassert>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
// Samples sit at 1/6, 1/2 and 5/6 of a pixel both ways. shade_pixel and piece_touches_pixel must
// share this grid, or a changed sample could go unnoticed.
constexpr int samples_per_side = 3;  // 9 samples a pixel

// A king is two men, the upper one a little smaller.
constexpr double upper_disc_height = 0.9 * man_height;
double king_height() { return man_height + upper_disc_height; }
// Codes 2 and 4 are the kings, 0.125 + 0.1125 = 0.2375 high; the other codes get the height of a
// man.
double piece_height(int code) { return code == 2 || code == 4 ? king_height() : man_height; }
int piece_side(int code) { return code <= 2 ? 0 : 1; }

// A turned disc from z0 to z0 + h: rounded rim, two grooves round the side, a ring cut in the top.
double sd_disc(double r, double z, double radius, double z0, double h) {
  // Rounding radius of the rim: the profile is measured against a rectangle shrunk by e, then
  // grown back by e. The result is negative inside the disc.
  const double e = 0.028;
  const double qx = r - (radius - e), qz = std::fabs(z - (z0 + h / 2)) - (h / 2 - e);
  double d = std::min(std::max(qx, qz), 0.0) + len2(std::max(qx, 0.0), std::max(qz, 0.0)) - e;
  // The cut terms never exceed 0.007, so above 0.02 the max could not change d anyway.
  if (d > 0.02) return d;  // the cuts below only take away material right at the surface
  // Taking the max with a negated circle distance carves a groove of radius 0.006 into the side.
  // The heights 0.36 and 0.64 are used again by groove_shade in styles.cpp.
  for (double at : {0.36, 0.64}) d = std::max(d, 0.006 - len2(r - radius, z - (z0 + at * h)));
  d = std::max(d, 0.007 - len2(r - 0.72 * radius, z - (z0 + h)));
  return d;
}

double sd_piece(int code, double r, double z) {
  const double d = sd_disc(r, z, piece_radius, 0, man_height);
  if (piece_height(code) == man_height) return d;
  // The smaller of two distances joins the shapes; the upper disc is 4 percent narrower and starts
  // where the lower one ends.
  return std::min(d, sd_disc(r, z, piece_radius * 0.96, man_height, upper_disc_height));
}

double sd_world(const PieceOnSquare& pc, Vec3 p) {
  return sd_piece(pc.code, len2(p.x - pc.centre.x, p.y - pc.centre.y), p.z);
}

// Entry and exit of a ray through the upright cylinder round the piece's axis.
bool cylinder_span(const Ray& ray, Vec3 centre, double radius, double top, double& t0, double& t1) {
  // Solves a*t*t + 2*b*t + c = 0 in the horizontal plane, then cuts the span to heights 0 to top.
  // t0 and t1 may be overwritten even when the result is false.
  const double ox = ray.origin.x - centre.x, oy = ray.origin.y - centre.y;
  const double a = ray.dir.x * ray.dir.x + ray.dir.y * ray.dir.y;
  const double b = ox * ray.dir.x + oy * ray.dir.y;
  const double c = ox * ox + oy * oy - radius * radius;
  // A vertical ray has no quadratic to solve: it is inside the circle for its whole length or not
  // at all.
  if (a < 1e-12) {
    if (c > 0) return false;
    t0 = -1e9;
    t1 = 1e9;
  } else {
    const double disc = b * b - a * c;
    if (disc < 0) return false;
    const double s = std::sqrt(disc);
    t0 = (-b - s) / a;
    t1 = (-b + s) / a;
  }
  if (std::fabs(ray.dir.z) > 1e-12) {
    double za = (0 - ray.origin.z) / ray.dir.z, zb = (top - ray.origin.z) / ray.dir.z;
    if (za > zb) std::swap(za, zb);
    t0 = std::max(t0, za);
    t1 = std::min(t1, zb);
  } else if (ray.origin.z < 0 || ray.origin.z > top) {
    return false;
  }
  // Drops the part behind the ray's origin; an origin inside the cylinder starts at 0.
  t0 = std::max(t0, 0.0);
  return t0 < t1;
}

bool hit_piece(const Ray& ray, const PieceOnSquare& pc, double t_max, double& t_hit) {
  double t0, t1;
  if (!cylinder_span(ray, pc.centre, piece_radius + 0.01, piece_height(pc.code) + 0.01, t0, t1)) return false;
  // The march ends at the caller's limit, so a piece hidden behind the board is not reported.
  t1 = std::min(t1, t_max);
  double t = t0;
  for (int i = 0; i < 160 && t < t1; ++i) {
    const double d = sd_world(pc, ray.origin + ray.dir * t);
    if (d < 2e-5) {
      t_hit = t;
      return true;
    }
    // The carved shape gives only an approximate distance, so each step goes nine tenths of it to
    // avoid jumping through the surface.
    t += d * 0.9;
  }
  return false;
}

Vec3 piece_normal(const PieceOnSquare& pc, Vec3 p) {
  // Half the width of the central differences, far below the 0.006 groove radius so that the cuts
  // still bend the normal.
  const double e = 2e-4;
  return normalize({sd_world(pc, p + Vec3{e, 0, 0}) - sd_world(pc, p - Vec3{e, 0, 0}),
                    sd_world(pc, p + Vec3{0, e, 0}) - sd_world(pc, p - Vec3{0, e, 0}),
                    sd_world(pc, p + Vec3{0, 0, e}) - sd_world(pc, p - Vec3{0, 0, e})});
}

// Penumbra of the piece seen from p towards the light: exactly 1 where the piece is not in the way.
double piece_shadow(const PieceOnSquare& pc, Vec3 p, Vec3 l) {
  if (pc.code == 0) return 1.0;
  const Ray ray{p, l};
  double t0, t1;
  if (!cylinder_span(ray, pc.centre, piece_radius + 0.08, piece_height(pc.code) + 0.08, t0, t1)) return 1.0;
  double res = 1.0;
  // Starts a little way out so that a point on the piece does not shadow itself at once.
  double t = std::max(t0, 0.004);
  for (int i = 0; i < 64 && t < t1; ++i) {
    const double d = sd_world(pc, p + l * t);
    if (d < 1e-4) return 0.0;
    // The nearest miss relative to distance sets the softness: d = 0.02 at t = 0.48 gives 0.5, and
    // d of at least t / 12 leaves full light.
    res = std::min(res, 12.0 * d / t);
    // The lower bound keeps grazing rays moving, the upper one keeps close misses from being
    // stepped over.
    t += std::clamp(d, 0.008, 0.06);
  }
  return res >= 1.0 ? 1.0 : smoothstep(0.0, 1.0, res);
}

// Darkening of the board right round the foot of a piece.
double contact_shade(const PieceOnSquare& pc, Vec3 p) {
  if (pc.code == 0) return 1.0;
  const double gap = len2(p.x - pc.centre.x, p.y - pc.centre.y) - piece_radius;
  if (gap >= 0.07) return 1.0;
  // At the foot, and under the piece where gap is negative, the factor is 0.45; halfway out, at
  // 0.035, it is 0.8625.
  const double t = clamp01(gap / 0.07);
  return 1.0 - 0.55 * (1 - t) * (1 - t);
}

double board_half(const Style& s) { return 4.0 + s.border; }

double sd_rect(double x, double y, double half) {
  // Signed distance to a square centred on the origin: negative inside, straight-line distance to
  // the corner outside it.
  const double dx = std::fabs(x) - half, dy = std::fabs(y) - half;
  return std::min(std::max(dx, dy), 0.0) + len2(std::max(dx, 0.0), std::max(dy, 0.0));
}

// The board as a box; which face the ray enters through.
bool hit_board(const Style& s, const Ray& ray, double& t, Vec3& normal) {
  const double b = board_half(s);
  const double lo[3] = {-b, -b, -s.thickness}, hi[3] = {b, b, 0};
  const double o[3] = {ray.origin.x, ray.origin.y, ray.origin.z}, d[3] = {ray.dir.x, ray.dir.y, ray.dir.z};
  // Keeps the latest entry and earliest exit over the three pairs of faces. The axis of the latest
  // entry gives the face hit, and the swap below tells its low side from its high side.
  double tn = -1e18, tf = 1e18;
  int axis = -1;
  double sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    double ta = (lo[i] - o[i]) / d[i], tb = (hi[i] - o[i]) / d[i];
    double sg = -1;
    if (ta > tb) {
      std::swap(ta, tb);
      sg = 1;
    }
    if (ta > tn) {
      tn = ta;
      axis = i;
      sign = sg;
    }
    tf = std::min(tf, tb);
  }
  // A negative entry means the origin is inside the box or beyond it, which counts as a miss.
  if (tn > tf || tn < 0 || axis < 0) return false;
  t = tn;
  normal = {axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
  return true;
}

Vec3 light_surface(const Style& s, const Material& m, Vec3 n, Vec3 view, double shadow, double ao) {
  const Vec3 l = s.light_dir;
  const double diffuse = std::max(0.0, dot(n, l));
  // Shadow dims only direct light and ao only ambient light and reflections; glow is dimmed by
  // neither.
  Vec3 c = m.albedo * (s.ambient * ao + s.light * (diffuse * shadow)) + m.glow;
  if (m.spec > 0 && diffuse > 0) {
    const Vec3 h = normalize(l + view);
    c += s.light * (s.gloss * m.spec * std::pow(std::max(0.0, dot(n, h)), m.shine) * shadow);
  }
  if (m.reflect > 0 && s.gloss > 0) {
    const double cosv = std::max(0.0, dot(n, view));
    const double fresnel = 0.04 + 0.96 * std::pow(1 - cosv, 5);
    // The view direction mirrored about the normal, used to look up the environment.
    const Vec3 r = n * (2 * dot(n, view)) - view;
    c += s.environment(r) * (s.gloss * m.reflect * (0.25 + 0.75 * fresnel) * ao);
  }
  return c;
}

Vec3 trace(const Style& s, const Camera& cam, const PieceOnSquare& pc, double u, double v) {
  const Ray ray = cam.ray(u, v);
  const Vec3 view = ray.dir * -1.0;
  double t_board;
  Vec3 n_board;
  const bool on_board = hit_board(s, ray, t_board, n_board);
  double t_piece;
  // The tiny allowance past the board hit keeps the piece's foot from losing to the board surface.
  if (pc.code != 0 && hit_piece(ray, pc, on_board ? t_board + 1e-6 : 1e9, t_piece)) {
    const Vec3 p = ray.origin + ray.dir * t_piece;
    PiecePoint pp;
    pp.world = p;
    pp.normal = piece_normal(pc, p);
    pp.r = len2(p.x - pc.centre.x, p.y - pc.centre.y) / piece_radius;
    pp.z = p.z;
    pp.angle = std::atan2(p.y - pc.centre.y, p.x - pc.centre.x);
    pp.lx = (p.x - pc.centre.x) / piece_radius;
    pp.ly = (p.y - pc.centre.y) / piece_radius;
    pp.disc = p.z > man_height + 1e-4 ? 1 : 0;
    const double top = piece_height(pc.code);
    // The 0.01 tolerance is more than the 0.007 depth of the ring cut, so the ring's floor still
    // counts as top. The ledge of a king's lower disc lies too low to qualify.
    pp.top = pp.normal.z > 0.97 && p.z > top - 0.01;
    const Material m = piece_material(s, piece_side(pc.code), pp);
    const double shadow = piece_shadow(pc, p + pp.normal * 0.003, s.light_dir);
    const double ao = 0.55 + 0.45 * smoothstep(0.0, 0.05, p.z) *
                                 clamp01(0.35 + sd_world(pc, p + pp.normal * 0.02) / 0.02 * 0.65);
    return light_surface(s, m, pp.normal, view, shadow, ao);
  }
  if (on_board) {
    const Vec3 p = ray.origin + ray.dir * t_board;
    if (n_board.z > 0.5) {
      Material m;
      if (std::fabs(p.x) < 4 && std::fabs(p.y) < 4) {
        // The clamp guards against p.x + 4 rounding up to 8. Squares with an odd row + col are
        // dark.
        const int col = std::clamp(int(std::floor(p.x + 4)), 0, 7), row = std::clamp(int(std::floor(p.y + 4)), 0, 7);
        m = s.square((row + col) % 2 == 1, p, col, row);
      } else {
        m = s.frame(p, n_board);
      }
      const double shadow = piece_shadow(pc, p, s.light_dir);
      return light_surface(s, m, n_board, view, shadow, contact_shade(pc, p));
    }
    // Pieces have no influence on the sides or the ground, which is why piece_touches_pixel looks
    // only at the top face.
    const Vec3 c = light_surface(s, s.frame(p, n_board), n_board, view, 1.0, 0.8 + 0.2 * clamp01((p.z + s.thickness) / s.thickness));
    return s.surroundings ? s.surroundings(c, p, Hit::board_side) : c;
  }
  // the ground below the board
  if (ray.dir.z >= -1e-9) return s.environment(ray.dir);
  const double tg = (-s.thickness - ray.origin.z) / ray.dir.z;
  const Vec3 p = ray.origin + ray.dir * tg;
  const double b = board_half(s);
  // Carries the ground point along the light up to the level of the board's top; landing inside
  // the board there means shadow. This needs light_dir.z above 0.
  const Vec3 lift = s.light_dir * (s.thickness / s.light_dir.z);
  const double shadow = smoothstep(-0.02, 0.3, sd_rect(p.x + lift.x, p.y + lift.y, b)) *
                        smoothstep(-0.02, 0.3, sd_rect(p.x + 0.5 * lift.x, p.y + 0.5 * lift.y, b));
  const double ao = 0.55 + 0.45 * smoothstep(0.0, 0.5, sd_rect(p.x, p.y, b));
  Material ground;
  ground.albedo = s.ground(p);
  const Vec3 c = light_surface(s, ground, {0, 0, 1}, view, shadow, ao);
  return s.surroundings ? s.surroundings(c, p, Hit::ground) : c;
}

}  // namespace

void shade_pixel(const Style& style, const Camera& cam, const PieceOnSquare& piece, int x, int y, uint8_t out[3]) {
  Vec3 sum;
  for (int j = 0; j < samples_per_side; ++j)
    for (int i = 0; i < samples_per_side; ++i) {
      const Vec3 c = trace(style, cam, piece, x + (i + 0.5) / samples_per_side, y + (j + 0.5) / samples_per_side);
      // Bright values are compressed before averaging, so one strong highlight cannot swamp the
      // other samples. A linear 1 becomes 0.683, then about 214 after gamma.
      sum += Vec3{1 - std::exp(-1.15 * std::max(0.0, c.x)), 1 - std::exp(-1.15 * std::max(0.0, c.y)),
                  1 - std::exp(-1.15 * std::max(0.0, c.z))};
    }
  const double n = samples_per_side * samples_per_side;
  const double ch[3] = {sum.x / n, sum.y / n, sum.z / n};
  for (int k = 0; k < 3; ++k) out[k] = uint8_t(std::lround(255.0 * std::pow(clamp01(ch[k]), 1 / 2.2)));
}

bool piece_touches_pixel(const Style& style, const Camera& cam, const PieceOnSquare& piece, int x, int y) {
  for (int j = 0; j < samples_per_side; ++j)
    for (int i = 0; i < samples_per_side; ++i) {
      const Ray ray = cam.ray(x + (i + 0.5) / samples_per_side, y + (j + 0.5) / samples_per_side);
      double t0, t1;
      // Uses the same bounds as hit_piece, so a ray that enters them counts even if it misses the
      // body.
      if (cylinder_span(ray, piece.centre, piece_radius + 0.01, piece_height(piece.code) + 0.01, t0, t1)) return true;
      double t;
      Vec3 n;
      if (!hit_board(style, ray, t, n) || n.z < 0.5) continue;
      const Vec3 p = ray.origin + ray.dir * t;
      // The exact comparison works because both functions return a literal 1.0 when the piece has
      // no effect.
      if (contact_shade(piece, p) != 1.0 || piece_shadow(piece, p, style.light_dir) != 1.0) return true;
    }
  return false;
}

PixelRect piece_reach(const Camera& cam, const PieceOnSquare& piece) {
  // Starts inside out, so the first projected point sets all four sides.
  PixelRect r{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  const double radius = piece_radius + 0.45, top = piece_height(piece.code) + 0.05;
  for (int k = 0; k < 32; ++k) {
    const double a = 2 * pi * k / 32;
    for (double z : {0.0, top}) {
      double u, v;
      cam.project(piece.centre + Vec3{radius * std::cos(a), radius * std::sin(a), z}, u, v);
      r.x0 = std::min(r.x0, int(std::floor(u)) - 2);
      r.y0 = std::min(r.y0, int(std::floor(v)) - 2);
      r.x1 = std::max(r.x1, int(std::ceil(u)) + 2);
      r.y1 = std::max(r.y1, int(std::ceil(v)) + 2);
    }
  }
  return r;
}
