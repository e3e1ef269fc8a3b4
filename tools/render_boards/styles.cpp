// The eight looks: surfaces, light and surroundings of each board style.
#include <array>
#include <cmath>

#include "noise.h"
#include "scene.h"

namespace {

Vec3 lin(int hex) {
  // Undoes the 1 / 2.2 power that shade_pixel applies at the end, so colours are mixed and lit as
  // linear values.
  const Vec3 c = rgb(hex);
  return {std::pow(c.x, 2.2), std::pow(c.y, 2.2), std::pow(c.z, 2.2)};
}
// Using floor keeps the result in 0..1 for negative input too: -0.3 gives 0.7.
double fract(double v) { return v - std::floor(v); }
// Gives each of the 64 squares its own seed under one base: column 3, row 2 with base 100 gives 19
// * 7919 + 100 = 150561.
uint32_t square_seed(int col, int row, uint32_t base) { return base + uint32_t(row * 8 + col) * 7919U; }

// Wood: growth rings seen on a flat-sawn plank, fibres along `a`.
double wood_figure(double a, double b, uint32_t seed, double rings) {
  // The warp changes slowly along `a` and faster across it, so the rings wander without losing the
  // direction of the plank.
  const double warp = fbm(a * 0.25, b * 1.6, seed, 4) * 1.5;
  const double ring = fract(b * rings + warp + 0.2 * std::sin(a * 0.6 + seed % 7));
  // Each ring darkens gradually from 0.6 to 0.95 of its width and drops back in the last 0.05,
  // which gives the sharp edge on one side only.
  const double late = smoothstep(0.6, 0.95, ring) * (1 - smoothstep(0.95, 1.0, ring));
  // The much higher frequency along `b` stretches the noise into thin threads running along `a`.
  const double fibre = value_noise(a * 2.0, b * 70.0, seed + 3) * 0.7 + value_noise(a * 9.0, b * 150.0, seed + 4) * 0.3;
  return clamp01(0.55 * late + 0.45 * fibre);
}
Vec3 wood(double a, double b, uint32_t seed, double rings, Vec3 light, Vec3 dark) {
  // A figure of 0 gives the light colour and 1 the dark one.
  return mix(light, dark, wood_figure(a, b, seed, rings));
}

// Marble: folded veins over a clouded ground.
double marble_veins(double x, double y, uint32_t seed, double scale, double sharp) {
  const double turb = fbm(x * scale, y * scale, seed, 4);
  // Veins lie where the sine crosses zero; the turbulence in its argument bends and folds those
  // lines.
  const double v = std::fabs(std::sin((x * 0.7 + y * 0.45) * scale * 2.2 + turb * 9.0));
  // A higher `sharp` thins the vein: at v = 0.1, a power of 7 leaves 0.48 and a power of 9 leaves
  // 0.39.
  return std::pow(1 - v, sharp);
}
Vec3 marble(double x, double y, uint32_t seed, Vec3 ground, Vec3 cloud, Vec3 vein, double scale, double sharp) {
  const double clouds = fbm(x * scale * 0.8 + 3, y * scale * 0.8, seed + 11, 5);
  Vec3 c = mix(ground, cloud, smoothstep(0.35, 0.75, clouds));
  const double v1 = marble_veins(x, y, seed, scale, sharp);
  // A second, finer and thinner set runs across the first because x and y are swapped. At 0.35
  // strength it stays in the background.
  const double v2 = marble_veins(y + 5.1, x - 2.3, seed + 77, scale * 1.9, sharp * 1.6) * 0.35;
  // The stronger set wins where the two cross, so crossings do not turn darker than the main vein.
  return mix(c, vein, clamp01(std::max(v1, v2)));
}

// Local coordinates inside the square, 0..1.
double su(Vec3 p) { return fract(p.x + 4); }
double sv(Vec3 p) { return fract(p.y + 4); }

// Distance outside the playing area, 0 at its edge, `border` at the board's edge.
double frame_depth(Vec3 p) { return std::max(std::fabs(p.x), std::fabs(p.y)) - 4.0; }
// Along the frame, the coordinate that runs with its side.
double frame_along(Vec3 p) { return std::fabs(p.x) > std::fabs(p.y) ? p.y : p.x; }

// The crown on a king's top face: 1 inside, with a darker outline band; `a` right, `b` away from the viewer.
double crown_cover(const PiecePoint& pp, double& edge) {
  // ly grows towards the viewer, so it is negated to make the crown stand upright in the picture.
  const double a = pp.lx, b = -pp.ly;
  // Set before the early return so that the caller's variable holds a value on every path.
  edge = 0;
  const double w = 0.42;
  // Cheap rejection box. It must enclose the pearls, which reach 0.48 to the sides and 0.48
  // upwards.
  if (std::fabs(a) > w + 0.08 || b < -0.42 || b > 0.5) return 0;
  // Band, body and pearls are joined by taking the largest value; within one shape the smallest
  // distance to its edges counts.
  double inside = -1e9;  // signed distance, positive inside
  // band
  inside = std::max(inside, std::min({w - std::fabs(a), b + 0.36, -0.16 - b}));
  // body with five points
  const double phase = std::fabs(a) / (w / 2);  // 0 at the centre, peaks at 0, 1, 2
  // Distance to the nearest point of the crown in phase units: 0 at a point, 0.5 in the valley
  // between two.
  const double k = std::fabs(phase - std::round(phase));
  // The middle point is the tallest, the next pair the lowest and the outer pair in between. The
  // pearls below repeat these three heights and must change with them.
  const double peak = std::round(phase) == 0 ? 0.40 : (std::round(phase) == 1 ? 0.28 : 0.34);
  // Runs straight from the peak at k = 0 down to -0.04 at k = 0.5. The peak height drops out at
  // the valley, so neighbouring points meet without a step.
  const double top = -0.16 + (peak + 0.16) * (1 - 2 * k) + 0.12 * 2 * k;
  // The vertical gap to a slanted edge is more than the true distance, so it is halved to keep the
  // outline from getting too thin there.
  inside = std::max(inside, std::min({w - std::fabs(a), b + 0.17, (top - b) * 0.5}));
  // pearls on the points
  for (int i = -2; i <= 2; ++i) {
    // Pearls of radius 0.06 sit 0.02 above the points, at 0, 0.21 and 0.42 on either side of the
    // centre.
    const double pa = i * w / 2, pk = i == 0 ? 0.40 : (std::abs(i) == 1 ? 0.28 : 0.34);
    inside = std::max(inside, 0.06 - len2(a - pa, b - pk - 0.02));
  }
  if (inside <= 0) return 0;
  // Fully dark up to 0.02 from the outline and gone at 0.05, measured inwards.
  edge = 1 - smoothstep(0.02, 0.05, inside);
  return 1;
}

Material gold_leaf(double edge, double b) {
  Material m;
  // `b` shifts the gold from its light to its deep tone, halfway at 0, and `edge` then pulls the
  // result towards dark brown.
  m.albedo = mix(mix(lin(0xF0C040), lin(0xC08A20), clamp01(0.5 + 0.6 * b)), lin(0x4A2A06), edge);
  m.spec = 1.2;
  m.shine = 40;
  m.reflect = 0.25;
  return m;
}

// The two grooves and the top ring of every piece are cut a shade darker.
double groove_shade(const PiecePoint& pp) {
  double s = 1.0;
  // The limit of 0.9 takes in both discs, since the upper rim of a king lies at 0.96 of the
  // radius.
  if (!pp.top && pp.r > 0.9) {
    // Height as a fraction of the disc's own height, so one pair of groove positions serves both.
    // On the upper disc z = 0.1655 gives 0.0405 / 0.1125 = 0.36, the lower groove. The factor 0.9
    // repeats upper_disc_height in scene.cpp.
    const double zl = pp.disc == 0 ? pp.z / man_height : (pp.z - man_height) / (0.9 * man_height);
    for (double at : {0.36, 0.64}) s = std::min(s, 0.6 + 0.4 * smoothstep(0.0, 0.09, std::fabs(zl - at)));
  }
  if (pp.top) s = std::min(s, 0.7 + 0.3 * smoothstep(0.0, 0.05, std::fabs(pp.r - 0.72)));
  return s;
}

// A piece of turned material: `base` with fine rings on the top face and along the side.
Material turned(const PiecePoint& pp, const PieceFinish& f, uint32_t seed) {
  Material m;
  // On top the noise depends on the radius alone and so forms circles. On the side it changes
  // quickly with height and slowly with the angle, like the marks of a lathe.
  const double rings = pp.top ? value_noise(pp.r * 40, 0.5, seed) : value_noise(pp.angle * 3, pp.z * 200, seed);
  m.albedo = mix(lin(f.colour), lin(f.grain), 0.35 * rings) * groove_shade(pp);
  m.spec = f.spec;
  m.shine = f.shine;
  m.reflect = f.reflect;
  return m;
}

// ---------- 1 Classique: maple and walnut, a mahogany frame on an oak table, daylight

Material classique_square(bool dark, Vec3 p, int col, int row) {
  Material m;
  const uint32_t seed = square_seed(col, row, dark ? 100 : 200);
  // The grain turns by a quarter from one square to the next: dark squares run along y and light
  // ones along x.
  const double a = (col + row) % 2 ? p.y : p.x, b = (col + row) % 2 ? p.x : p.y;
  // The remainder of the seed slides the cut along the fibre, so that neighbouring squares do not
  // repeat the same stretch of wood.
  m.albedo = dark ? wood(a * 2 + seed % 13, b * 2, seed, 2.2, lin(0x7A4A28), lin(0x4A2A14))
                  : wood(a * 2 + seed % 11, b * 2, seed, 1.8, lin(0xE9C894), lin(0xC99B60));
  m.spec = 0.35;
  m.shine = 60;
  m.reflect = 0.08;
  return m;
}
Material classique_frame(Vec3 p, Vec3 n) {
  Material m;
  const double d = frame_depth(p);
  if (n.z > 0.5 && d > 0.05 && d < 0.1) {  // a boxwood fillet round the playing area
    m.albedo = lin(0xE8D0A0);
  } else {
    // On top the direction switches at the corner diagonals, which gives a mitred joint. On the
    // sides the grain follows the face, and height takes the place of depth.
    const double along = n.z > 0.5 ? frame_along(p) : (std::fabs(n.x) > 0.5 ? p.y : p.x);
    const double across = n.z > 0.5 ? d : p.z * 3;
    m.albedo = wood(along * 1.5, across * 3 + 7, 900, 1.6, lin(0x8A3A1C), lin(0x4E1E0C));
    if (n.z < 0.5) m.albedo = m.albedo * 0.8;
  }
  m.spec = 0.4;
  m.shine = 50;
  m.reflect = 0.1;
  return m;
}
Vec3 classique_ground(Vec3 p) {
  // Planks are 1.7 squares wide and run along x. The plank number also shifts the grain, so it
  // breaks at each joint.
  const double plank = std::floor(p.y / 1.7 + 0.3);
  // Adding 50 keeps the plank numbers near the board positive before the conversion to unsigned.
  const uint32_t seed = uint32_t(int(plank) + 50) * 31U;
  Vec3 c = wood(p.x * 0.8 + plank * 3.1, p.y * 1.3, seed, 1.1, lin(0x9C6A3C), lin(0x6A4022));
  const double gap = std::fabs(fract(p.y / 1.7 + 0.3) - 0.5);  // 0.5 at the joints
  // Darkens to half over the last 0.03 of a plank's width on either side of a joint, about 0.05
  // squares.
  return c * (1 - 0.5 * smoothstep(0.47, 0.495, gap));
}
// Blends from floor to ceiling colour: fully dark at dir.z of -0.375 or lower, fully bright from
// 0.875 up.
Vec3 warm_room(Vec3 dir) { return mix(lin(0x5A4030), lin(0xF0E0C8), clamp01(dir.z * 0.8 + 0.3)); }

// ---------- 2 Nuit: the Classique board under a lamp, the room in the dark

Vec3 nuit_surroundings(Vec3 c, Vec3 p, Hit hit) {
  // a lamp over the board, the room dark round it, moonlight falling through a window on the right
  const double r = len2(p.x * 0.85, p.y + 0.3);
  // The ground gets a steady 0.6 out to radius 4.5 and then fades quickly: at 5.6 it is down to
  // 0.6 / e, about 0.22. The board's sides take a fixed value instead.
  const double lamp = hit == Hit::board_side ? 0.45 : 0.6 * std::exp(-std::pow(std::max(0.0, r - 4.5) / 1.1, 2.0));
  const double wx = p.x - 1.4 * p.y - 7.5, wy = p.y + 0.5;  // the window's light, slanted by the moon
  // The two narrow gaps around zero are the bars of the window and split its light into four
  // panes.
  const bool pane = std::fabs(wx) < 2.2 && std::fabs(wy) < 3.2 && std::fabs(wx) > 0.08 && std::fabs(wy) > 0.08;
  const double moon = hit == Hit::ground && pane ? 1.0 * smoothstep(2.2, 1.6, std::fabs(wx)) * smoothstep(3.2, 2.4, std::fabs(wy)) : 0;
  // Works on the already lit colour, so the board's shadow stays visible in the moonlight. Three
  // parts are added: the warm lamp, the blue moonlight and a faint night tone that grows as the
  // lamp fades.
  return c * Vec3{1.05, 0.88, 0.66} * lamp + (c * 4.0 + lin(0x202A48)) * Vec3{0.35, 0.5, 0.9} * moon + lin(0x060A16) * (1 - lamp);
}

// ---------- 3 Luxe: white and green marble, a gold frame on red velvet

Material luxe_square(bool dark, Vec3 p, int col, int row) {
  Material m;
  const uint32_t seed = square_seed(col, row, dark ? 300 : 400);
  // Shifts each square to a different place in the endless marble pattern, so veins break at the
  // edges as they would between separate slabs.
  const double ox = hash01(col, row, seed) * 20, oy = hash01(row, col, seed) * 20;
  m.albedo = dark ? marble(p.x + ox, p.y + oy, seed, lin(0x0F3A2C), lin(0x1E5A44), lin(0xB8D8C8), 0.9, 9)
                  : marble(p.x + ox, p.y + oy, seed, lin(0xF4F1EA), lin(0xDCD8D0), lin(0x8A8A90), 0.8, 7);
  m.spec = 0.9;
  m.shine = 120;
  m.reflect = 0.35;
  return m;
}
Material gold_frame(Vec3 p, Vec3 n, double brushed) {
  Material m;
  // On a side face one of x and y is constant, so their sum still advances along the face.
  const double along = n.z > 0.5 ? frame_along(p) : p.x + p.y;
  // The noise is stretched along the frame to look brushed; with `brushed` at 0 the gold is plain.
  m.albedo = mix(lin(0xD9A93E), lin(0xB07F22), brushed * value_noise(along * 2, frame_depth(p) * 60, 17));
  m.spec = 1.6;
  m.shine = 30;
  m.reflect = 0.8;
  return m;
}
Material luxe_frame(Vec3 p, Vec3 n) {
  Material m = gold_frame(p, n, 0.6);
  const double d = frame_depth(p);
  // Leaves gold 0.12 wide on the inside and 0.10 on the outside of the 0.45 border. The sides stay
  // gold throughout.
  if (n.z > 0.5 && d > 0.12 && d < 0.35) {  // a black marble band set in the gold
    m.albedo = marble(p.x * 2, p.y * 2, 31, lin(0x0A0A0C), lin(0x18181C), lin(0x8A8070), 0.9, 10);
    m.spec = 0.8;
    m.shine = 120;
    m.reflect = 0.3;
  }
  return m;
}
Vec3 velvet(Vec3 p, Vec3 colour, Vec3 sheen) {
  // Fine noise makes the nap of the cloth and broad noise the patches where it lies differently.
  const double pile = value_noise(p.x * 40, p.y * 40, 21) * 0.25 + fbm(p.x * 0.8, p.y * 0.8, 22, 3) * 0.5;
  return mix(colour, sheen, pile);
}
Vec3 luxe_ground(Vec3 p) { return velvet(p, lin(0x4A0810), lin(0x8A1A24)); }
Vec3 golden_room(Vec3 dir) { return mix(lin(0x3A2410), lin(0xFFF0D0), clamp01(dir.z * 0.9 + 0.2)); }
Material luxe_piece(int, const PiecePoint& pp, Material body) {
  if (!pp.top && pp.r > 0.9) {  // the side between the grooves is gilt
    const double zl = pp.disc == 0 ? pp.z / man_height : (pp.z - man_height) / (0.9 * man_height);
    // The limits stay inside the grooves at 0.36 and 0.64, so these keep the turned material. The
    // whole material is replaced, including its shine, for both sides alike.
    if (zl > 0.40 && zl < 0.60) body = gold_leaf(0.1, 0);
  }
  return body;
}

// ---------- 4 Copacabana: a stone mosaic in sea and sand, the wave pavement round it, the beach

Vec3 tesserae(Vec3 p, double scale, uint32_t seed, Vec3 a, Vec3 b, Vec3 mortar, double& height) {
  double f1, f2, id;
  cells(p.x * scale, p.y * scale, seed, f1, f2, id);
  // f2 - f1 is near 0 on the joint between two stones: up to 0.02 is pure mortar, from 0.12 on
  // pure stone.
  const double edge = smoothstep(0.02, 0.12, f2 - f1);
  // Handed back so that callers can scale the highlight by it and leave the mortar dull.
  height = edge;
  return mix(mortar, mix(a, b, id), edge);
}
Material copacabana_square(bool dark, Vec3 p, int, int) {
  Material m;
  double h;
  // The position is used unshifted, so the mosaic does not restart in each square. `h` must be
  // filled here before the highlight below reads it.
  m.albedo = dark ? tesserae(p, 7, 401, lin(0x0A7FA8), lin(0x05608A), lin(0x0A3A50), h)
                  : tesserae(p, 7, 402, lin(0xF2E2B8), lin(0xE0C890), lin(0xA89870), h);
  m.spec = 0.3 * h;
  m.shine = 30;
  return m;
}
Material copacabana_frame(Vec3 p, Vec3 n) {
  Material m;
  if (n.z > 0.5) {
    const double along = frame_along(p), d = frame_depth(p);
    // The inner sine bends the stripes into waves. The last term runs from about -0.57 at the
    // playing area to +0.60 at the rim, so light stone prevails inside and black outside.
    const double wave = std::sin(along * 3.1 + 2.2 * std::sin(d * 11.0)) + (d - 0.22) * 2.6;
    double h;
    m.albedo = wave > 0 ? tesserae(p, 9, 403, lin(0x1A1A1A), lin(0x303030), lin(0x505050), h)
                        : tesserae(p, 9, 404, lin(0xF4F0E6), lin(0xDCD6C8), lin(0x9A9488), h);
    m.spec = 0.2 * h;
  } else {
    m.albedo = lin(0xD8D0C0) * (0.8 + 0.2 * value_noise(p.x * 6 + p.y * 6, p.z * 30, 405));
  }
  m.shine = 30;
  return m;
}
Vec3 beach(Vec3 p, Vec3 dry, Vec3 wet, Vec3 shallow, Vec3 deep, double shore) {
  const double grain = value_noise(p.x * 30, p.y * 30, 410) * 0.15 + fbm(p.x * 0.6, p.y * 0.6, 411, 3) * 0.2;
  // Sand is dry from 1.2 in front of the shore line and fully wet at 0.2 in front of it.
  Vec3 sand = mix(dry, wet, smoothstep(shore + 1.2, shore + 0.2, p.y)) * (0.9 + grain);
  // Two sines of different length make the waterline irregular; it strays at most 0.4 from
  // `shore`.
  const double edge = shore + 0.25 * std::sin(p.x * 0.9) + 0.15 * std::sin(p.x * 2.3 + 1);
  // Smaller y is farther from the viewer, so the sea lies behind the board.
  if (p.y > edge) return sand;
  const double depth = edge - p.y;
  Vec3 sea = mix(shallow, deep, smoothstep(0.0, 2.5, depth));
  // Foam is thickest at the waterline and gone 0.25 beyond it. Thinner lines follow where the sine
  // crosses zero, about 1.05 apart, and the comparison multiplies them by 0 from depth 1.8 on.
  const double foam = smoothstep(0.25, 0.0, depth) +
                      0.6 * smoothstep(0.06, 0.0, std::fabs(std::sin(depth * 3.0 - p.x * 0.2) * 0.5)) * (depth < 1.8);
  return mix(sea, lin(0xF8FCFF), clamp01(foam * 0.8));
}
Vec3 copacabana_ground(Vec3 p) {
  // With the board's edge at -4.45, a shore at -5.6 leaves a strip of sand about 1.15 squares wide
  // behind the board.
  return beach(p, lin(0xF0DCAA), lin(0xC8AE7E), lin(0x3CC8C8), lin(0x0A6A9A), -5.6);
}
// Directions below the horizon are clamped to the horizon colour.
Vec3 sunny_sky(Vec3 dir) { return mix(lin(0xC8E8F8), lin(0x3A90D8), clamp01(dir.z)); }

// ---------- 5 Ipanema: sandstone and deep blue glaze, driftwood, the beach at sunset

// A bright network of light as it plays on the bottom of shallow water.
double caustics(double x, double y, uint32_t seed) {
  double light = 0;
  for (int layer = 0; layer < 2; ++layer) {
    const double n = fbm(x * (1.3 + layer * 0.7) + layer * 3.1, y * (1.3 + layer * 0.7), seed + layer * 9, 4);
    // Light gathers where the noise passes through one half: 0.5 gives 1, while 0.55 already drops
    // to 0.9 to the eighth, about 0.43. The eighth power is what makes thin lines.
    light += std::pow(1 - std::fabs(2 * n - 1), 8.0);
  }
  return clamp01(light);
}

Material ipanema_square(bool dark, Vec3 p, int col, int row) {
  Material m;
  const uint32_t seed = square_seed(col, row, dark ? 500 : 600);
  if (dark) {  // deep water under glass
    // Fixed seeds here let the water run on from one dark square to the next; the square's own
    // seed serves only the speckle of the sand.
    const double depth = fbm(p.x * 0.9, p.y * 0.9, 501, 4);
    m.albedo = mix(lin(0x04304A), lin(0x0A5A78), depth) + lin(0x7AD8E0) * (0.35 * caustics(p.x * 2.2, p.y * 2.2, 502));
    m.spec = 1.2;
    m.shine = 160;
    m.reflect = 0.45;
  } else {  // wet sand in ripples
    // About four ripples to a square along y, bent by the noise and slightly tilted by x.
    const double ripple = std::sin(p.y * 26 + 5 * fbm(p.x * 0.8, p.y * 0.8, 503, 4) + p.x * 2);
    m.albedo = mix(lin(0xF4D2B0), lin(0xE0AE88), 0.5 + 0.3 * ripple) *
               (0.94 + 0.06 * value_noise(p.x * 70, p.y * 70, seed));
    m.spec = 0.15;
    m.shine = 20;
  }
  return m;
}
Material ipanema_frame(Vec3 p, Vec3 n) {
  Material m;
  // Same layout as the Classique frame: grain follows each side, and height replaces depth on the
  // side faces.
  const double along = n.z > 0.5 ? frame_along(p) : (std::fabs(n.x) > 0.5 ? p.y : p.x);
  const double across = n.z > 0.5 ? frame_depth(p) : p.z * 3;
  m.albedo = wood(along * 1.2, across * 2.5, 501, 1.4, lin(0xD8D0C4), lin(0x9A9088));
  // `reflect` keeps its default of 0, so light_surface skips the environment and the driftwood
  // stays dull.
  m.spec = 0.1;
  return m;
}
Vec3 ipanema_ground(Vec3 p) {
  // The shore value of -5.3 is repeated in the test for the light path below; move both together.
  Vec3 c = beach(p, lin(0xF0CFA8), lin(0xC09070), lin(0x38B0B0), lin(0x1A4A7A), -5.3);
  // the sun low over the sea lays a path of light on the water
  if (p.y < -5.3) c = c + lin(0xFFB060) * (0.5 * caustics(p.x * 1.5, p.y * 3, 504) * smoothstep(4.0, 0.0, std::fabs(p.x + 1)));
  return c;
}
Vec3 sunset_sky(Vec3 dir) { return mix(lin(0xFFB070), lin(0x6A4A9A), clamp01(dir.z)); }

// ---------- 6 Inferno: glowing lava stone and black basalt over a sea of fire

double lava_cracks(Vec3 p, double scale, uint32_t seed) {
  double f1, f2, id;
  cells(p.x * scale, p.y * scale, seed, f1, f2, id);
  // The reverse of the joint test in tesserae: 1 in the crack, falling to 0 at a difference of
  // 0.08.
  return 1 - smoothstep(0.0, 0.08, f2 - f1);
}
Material inferno_square(bool dark, Vec3 p, int col, int row) {
  Material m;
  const uint32_t seed = square_seed(col, row, dark ? 600 : 700);
  if (dark) {  // black basalt, a few embers in its cracks
    const double rough = fbm(p.x * 7, p.y * 7, seed, 5);
    m.albedo = mix(lin(0x0A0909), lin(0x262020), rough);
    m.spec = 0.6;
    m.shine = 35;
    // A second, broader noise lets cracks glow only in some patches. As glow, the embers stay lit
    // inside a piece's shadow.
    m.glow = lin(0xFF3000) * (0.35 * lava_cracks(p, 2.6, seed) * smoothstep(0.45, 0.7, fbm(p.x * 2, p.y * 2, seed + 1, 3)));
  } else {  // stone still glowing from within
    // One heat value drives both the stone's colour and its glow, so bright patches are also the
    // hot ones.
    const double heat = fbm(p.x * 2.2, p.y * 2.2, seed, 5);
    double f1, f2, id;
    cells(p.x * 6, p.y * 6, seed + 5, f1, f2, id);
    const double pores = 1 - smoothstep(0.0, 0.1, f2 - f1);
    m.albedo = mix(lin(0x5A1806), lin(0x8A2A08), heat);
    // Pores light up only where heat is above 0.4, on top of the dull glow of the whole stone.
    m.glow = mix(lin(0x501000), lin(0xC04808), heat) * 0.25 + lin(0xFF9A20) * (0.3 * pores * smoothstep(0.4, 0.8, heat));
    m.spec = 0.25;
    m.shine = 20;
  }
  return m;
}
Material inferno_frame(Vec3 p, Vec3) {
  Material m;
  // Adding z to both coordinates carries the pattern on down the side faces, where x or y alone
  // would leave vertical streaks.
  const double rough = fbm(p.x * 5 + p.z * 5, p.y * 5 + p.z * 5, 610, 5);
  m.albedo = mix(lin(0x080606), lin(0x221A18), rough);
  m.spec = 0.4;
  m.shine = 30;
  m.glow = lin(0xFF4A00) * (0.9 * lava_cracks(p + Vec3{p.z, p.z, 0}, 2.2, 611));
  return m;
}
Vec3 inferno_ground(Vec3 p) {
  // Noise fed into the coordinate of another noise pulls the pattern into flowing shapes. This is
  // only the dark crust; inferno_surroundings adds the fire.
  const double flow = fbm(p.x * 0.7 + fbm(p.y * 0.5, p.x * 0.5, 620, 3) * 2, p.y * 0.7, 621, 5);
  return mix(lin(0x100404), lin(0x301008), flow);
}
Vec3 fire_sky(Vec3 dir) { return mix(lin(0xB03000), lin(0x180300), clamp01(dir.z * 1.5)); }
Vec3 inferno_surroundings(Vec3 c, Vec3 p, Hit hit) {
  // The board's sides pass through unchanged; only the ground gets molten light.
  if (hit != Hit::ground) return c;
  const double crust = fbm(p.x * 1.4 + fbm(p.y, p.x, 630, 3) * 1.5, p.y * 1.4, 631, 5);
  // Rock below 0.45 stays dark, and the fire reaches full strength at 0.62.
  const double molten = smoothstep(0.45, 0.62, crust);
  // Added after lighting, so the board's shadow does not dim the lava. The hottest parts turn from
  // red to yellow between 0.6 and 0.8.
  return c + mix(lin(0xFF2A00), lin(0xFFC040), smoothstep(0.6, 0.8, crust)) * (molten * 1.4);
}

// The lava round the board lights the pieces' sides from below.
Material inferno_piece(int side, const PiecePoint& pp, Material body) {
  // An upright side wall scores 0.8, with up to 0.3 more when it faces away from the viewer, and a
  // flat top scores 0. Squaring it below confines the glow to steep surfaces.
  const double facing = clamp01(-pp.normal.y * 0.3 + (1 - std::fabs(pp.normal.z)) * 0.8);
  // Side 1 gets almost three times the glow of side 0.
  body.glow = body.glow + lin(0xFF5A10) * ((side == 1 ? 0.22 : 0.08) * facing * facing);
  return body;
}

// ---------- 7 Grand luxe: Calacatta and red Levanto marble, gold and black, royal blue velvet

Material grand_square(bool dark, Vec3 p, int col, int row) {
  Material m;
  const uint32_t seed = square_seed(col, row, dark ? 800 : 900);
  const double ox = hash01(col, row, seed) * 20, oy = hash01(row, col, seed) * 20;
  // The light squares use a lower scale and a lower power than the dark ones, which makes their
  // veins wider and farther apart.
  m.albedo = dark ? marble(p.x + ox, p.y + oy, seed, lin(0x4A0A12), lin(0x6E1620), lin(0xE8D8D0), 1.1, 12)
                  : marble(p.x + ox, p.y + oy, seed, lin(0xFAF6EE), lin(0xEEE6D8), lin(0xB8942C), 0.7, 6);
  m.spec = 1.0;
  m.shine = 160;
  m.reflect = 0.4;
  return m;
}
Material grand_frame(Vec3 p, Vec3 n) {
  Material m = gold_frame(p, n, 0.3);
  const double d = frame_depth(p);
  if (n.z > 0.5 && d > 0.09 && d < 0.37) {
    m.albedo = marble(p.x * 2, p.y * 2, 41, lin(0x060608), lin(0x141418), lin(0xC8A040), 1.0, 12);
    m.spec = 1.0;
    m.shine = 150;
    m.reflect = 0.4;
    // gold studs along the band
    const double along = frame_along(p);
    // The first term is the distance to the nearest whole number along the frame, so studs line up
    // with the square boundaries: 1.97 gives -0.03. They sit at 0.23, the middle of the band, and
    // replacing the material brings back the shine of gold too.
    if (len2(fract(along * 1.0 + 0.5) - 0.5, (d - 0.23) * 1.0) < 0.045) m = gold_frame(p, n, 0.0);
  }
  return m;
}
Vec3 grand_ground(Vec3 p) { return velvet(p, lin(0x0A1440), lin(0x1E3480)); }
Material grand_piece(int, const PiecePoint& pp, Material body) {
  if (!pp.top && pp.r > 0.9) {
    const double zl = pp.disc == 0 ? pp.z / man_height : (pp.z - man_height) / (0.9 * man_height);
    // Gilds the bottom and top edges of each disc and leaves the middle, with its two grooves, in
    // the turned material.
    if (zl < 0.30 || zl > 0.70) body = gold_leaf(0.15, 0);
  }
  // A gold ring from 0.74 to 0.86 of the radius, outside the top groove at 0.72 and clear of the
  // crown.
  if (pp.top && std::fabs(pp.r - 0.8) < 0.06) body = gold_leaf(0.1, 0);
  return body;
}

// ---------- 8 Salvador da Bahia: yellow tiles and blue azulejos, painted frame, cobbles

Material bahia_square(bool dark, Vec3 p, int col, int row) {
  Material m;
  // Coordinates from the middle of the tile, -0.5 to 0.5, so the ornament is symmetrical in each
  // square.
  const double u = su(p) - 0.5, v = sv(p) - 0.5;
  if (dark) {
    // an azulejo: white lines of a four-petal rose on cobalt
    const double r = len2(u, v), ang = std::atan2(v, u);
    // Distance to a curve whose radius swings between 0.32 along the axes and 0.12 along the
    // diagonals, which draws the four petals.
    const double petal = std::fabs(r - 0.22 - 0.1 * std::cos(4 * ang));
    // A square outline 0.44 from the centre.
    const double ring = std::fabs(std::max(std::fabs(u), std::fabs(v)) - 0.44);
    const double diag = std::min(std::fabs(std::fabs(u) - std::fabs(v)), 1.0) + smoothstep(0.3, 0.5, r) * 0;
    // The nearest stroke decides the colour; the last entry fills a dot of radius 0.08 in the
    // middle.
    double line = std::min({petal, ring, r < 0.08 ? 0.0 : 1.0});
    // Diagonal strokes are drawn only between the petals and the outline, so they do not cut
    // through the rose.
    if (r > 0.34 && std::max(std::fabs(u), std::fabs(v)) < 0.42) line = std::min(line, diag);
    // Solid white within 0.012 of a stroke and gone at 0.03, which softens its edges.
    const double white = 1 - smoothstep(0.012, 0.03, line);
    m.albedo = mix(lin(0x1A4EB8), lin(0xF2F2EC), white * 0.85) * (0.92 + 0.08 * value_noise(p.x * 30, p.y * 30, 801));
    m.spec = 0.9;
    m.shine = 140;
    m.reflect = 0.3;
  } else {
    // The square's own seed makes each yellow tile vary in tone separately.
    m.albedo = lin(0xF6CC3A) * (0.9 + 0.1 * fbm(p.x * 4, p.y * 4, square_seed(col, row, 802), 4));
    const double grout = std::max(std::fabs(u), std::fabs(v));
    m.albedo = m.albedo * (0.85 + 0.15 * smoothstep(0.5, 0.47, grout));
    m.spec = 0.6;
    m.shine = 100;
    m.reflect = 0.2;
  }
  return m;
}
Material bahia_frame(Vec3 p, Vec3 n) {
  Material m;
  static const int colours[] = {0xE8487A, 0x2AB8B0, 0xF6A020, 0x58B040, 0x3A6AD8, 0xB04AC8};
  const double along = n.z > 0.5 ? frame_along(p) : (std::fabs(n.x) > 0.5 ? p.y : p.x);
  // Numbers the sides 0 far, 1 right, 2 near and 3 left.
  const int side = std::fabs(p.x) > std::fabs(p.y) ? (p.x > 0 ? 1 : 3) : (p.y > 0 ? 2 : 0);
  // Adding 10 keeps the block number positive, as an index taken modulo 6 requires. On the right
  // side, along = 2 gives floor(11.25) + 3 = 14 and so colour 2.
  const int block = int(std::floor(along / 1.6 + 10)) + side * 3;
  m.albedo = lin(colours[block % 6]) * (0.92 + 0.08 * value_noise(p.x * 20, p.y * 20 + p.z * 20, 803));
  const double d = frame_depth(p);
  // Two trims of equal width, 0.06 at the playing area and 0.06 at the rim of the 0.45 border.
  if (n.z > 0.5 && (d < 0.06 || d > 0.39)) m.albedo = lin(0xF8F4EA);  // white trim
  if (n.z < 0.5) m.albedo = m.albedo * 0.85;
  m.spec = 0.3;
  m.shine = 40;
  return m;
}
Vec3 bahia_ground(Vec3 p) {
  double f1, f2, id;
  cells(p.x * 3.2, p.y * 3.2, 810, f1, f2, id);
  // The wider range up to 0.2 gives the cobbles broad, rounded-looking joints compared with the
  // mosaic.
  const double stone = smoothstep(0.02, 0.2, f2 - f1);
  // `id` picks one tone for each stone, with fine noise laid over it.
  const Vec3 c = mix(lin(0xB89870), lin(0x8A7058), id) * (0.85 + 0.15 * value_noise(p.x * 25, p.y * 25, 811));
  return mix(lin(0x4A3A2A), c, stone);
}
Material bahia_piece(int side, const PiecePoint& pp, Material body) {
  if (!pp.top && pp.r > 0.9) {  // a ribbon of colour round the side
    const double zl = pp.disc == 0 ? pp.z / man_height : (pp.z - man_height) / (0.9 * man_height);
    // Only the colour changes, so the ribbon keeps the shine of the side's own finish.
    if (zl > 0.40 && zl < 0.60) body.albedo = side == 0 ? lin(0x2A6AE0) : lin(0xE83A5A);
  }
  return body;
}

// Points to the left, towards the viewer and up. It must stay above `styles`, whose initialisation
// reads it.
const Vec3 front_left_light = normalize({-0.6, 0.65, 1.9});

std::array<Style, 8> make_styles() {
  // Each light is a colour times a strength. In `finish`, White's entry comes first, in the order
  // colour, grain, spec, shine, reflect.
  Style classique{.number = 1,
                  .name = "Classique",
                  .light_dir = front_left_light,
                  .light = lin(0xFFF0D8) * 1.5,
                  .ambient = lin(0x9A8A7A) * 0.55,
                  .border = 0.45,
                  .thickness = 0.32,
                  .square = classique_square,
                  .frame = classique_frame,
                  .ground = classique_ground,
                  .environment = warm_room,
                  .finish = {{0xF2E2C0, 0xD8BE8E, 0.6, 40, 0.06}, {0x2A1A12, 0x120A06, 0.8, 50, 0.1}},
                  .decorate = nullptr,
                  .surroundings = nullptr};
  // Nuit draws its squares with the Classique pictures: everything on the board's top stays the same.
  Style nuit = classique;
  nuit.number = 2;
  nuit.name = "Nuit";
  // trace applies this to the board's sides and the ground but not to its top, so the lighting of
  // the playing area is that of Classique.
  nuit.surroundings = nuit_surroundings;
  const Style luxe{.number = 3,
                   .name = "Luxe",
                   .light_dir = front_left_light,
                   .light = lin(0xFFF8EC) * 1.5,
                   .ambient = lin(0xA09890) * 0.5,
                   .border = 0.45,
                   .thickness = 0.3,
                   .square = luxe_square,
                   .frame = luxe_frame,
                   .ground = luxe_ground,
                   .environment = golden_room,
                   .finish = {{0xF6F2EA, 0xE0D8CC, 0.9, 80, 0.2}, {0x101012, 0x26262A, 1.2, 90, 0.12}},
                   .decorate = luxe_piece,
                   .surroundings = nullptr};
  const Style copacabana{.number = 4,
                         .name = "Copacabana",
                         .light_dir = normalize({-0.3, 0.65, 1.8}),
                         .light = lin(0xFFFCF0) * 1.6,
                         .ambient = lin(0x8AB0D0) * 0.55,
                         .border = 0.45,
                         .thickness = 0.28,
                         .square = copacabana_square,
                         .frame = copacabana_frame,
                         .ground = copacabana_ground,
                         .environment = sunny_sky,
                         .finish = {{0xFFFDF6, 0xF0E8D8, 0.6, 50, 0.1}, {0x141C24, 0x0A1018, 0.8, 60, 0.15}},
                         .decorate = nullptr,
                         .surroundings = nullptr};
  const Style ipanema{.number = 5,
                      .name = "Ipanema",
                      .light_dir = normalize({-0.5, 0.7, 1.8}),
                      .light = lin(0xFFC890) * 1.6,
                      .ambient = lin(0x8A70A0) * 0.55,
                      .border = 0.45,
                      .thickness = 0.28,
                      .square = ipanema_square,
                      .frame = ipanema_frame,
                      .ground = ipanema_ground,
                      .environment = sunset_sky,
                      .finish = {{0xFFF4E6, 0xF0DCC8, 0.6, 50, 0.12}, {0x2A1810, 0x140A06, 0.9, 60, 0.15}},
                      .decorate = nullptr,
                      .surroundings = nullptr};
  // Gets its fire in two steps: inferno_piece adds glow to the pieces, and the surroundings
  // function adds lava to the ground.
  const Style inferno{.number = 6,
                      .name = "Inferno",
                      .light_dir = normalize({-0.4, 0.7, 1.75}),
                      .light = lin(0xFFC8A0) * 1.4,
                      .ambient = lin(0x6A3A2A) * 0.4,
                      .border = 0.45,
                      .thickness = 0.34,
                      .square = inferno_square,
                      .frame = inferno_frame,
                      .ground = inferno_ground,
                      .environment = fire_sky,
                      .finish = {{0xEDE6DC, 0xCFC6BA, 0.5, 40, 0.1}, {0x0A0808, 0x181212, 1.2, 90, 0.22}},
                      .decorate = inferno_piece,
                      .surroundings = inferno_surroundings};
  const Style grand_luxe{.number = 7,
                         .name = "Grand luxe",
                         .light_dir = front_left_light,
                         .light = lin(0xFFF4E4) * 1.5,
                         .ambient = lin(0x9890A0) * 0.5,
                         .border = 0.45,
                         .thickness = 0.3,
                         .square = grand_square,
                         .frame = grand_frame,
                         .ground = grand_ground,
                         .environment = golden_room,
                         .finish = {{0xFAF2E0, 0xE8D8B8, 1.0, 90, 0.25}, {0x0A0808, 0x1A1010, 1.4, 110, 0.15}},
                         .decorate = grand_piece,
                         .surroundings = nullptr};
  const Style bahia{.number = 8,
                    .name = "Salvador da Bahia",
                    .light_dir = normalize({-0.5, 0.65, 1.8}),
                    .light = lin(0xFFFAEE) * 1.6,
                    .ambient = lin(0x90A0C0) * 0.55,
                    .border = 0.45,
                    .thickness = 0.28,
                    .square = bahia_square,
                    .frame = bahia_frame,
                    .ground = bahia_ground,
                    .environment = sunny_sky,
                    .finish = {{0xFFFFFA, 0xF0F0E8, 0.7, 60, 0.12}, {0x121014, 0x221E24, 0.9, 70, 0.18}},
                    .decorate = bahia_piece,
                    .surroundings = nullptr};
  // The order matters, since board_style finds a style by its position: number 1 must be first and
  // 8 last.
  return {classique, nuit, luxe, copacabana, ipanema, inferno, grand_luxe, bahia};
}

const std::array<Style, 8> styles = make_styles();

}  // namespace

// `number` must be 1 to 8; the index is not checked.
const Style& board_style(int number) { return styles[number - 1]; }

Material piece_material(const Style& style, int side, const PiecePoint& pp) {
  // The seed differs for each style and side, so style 3 with side 1 uses 31.
  Material body = turned(pp, style.finish[side], uint32_t(style.number * 10 + side));
  if (style.decorate) body = style.decorate(side, pp, body);
  double edge;
  // The crown replaces the whole material, decoration and glow included. `edge` is read only after
  // crown_cover has filled it, and the disc test keeps crowns off men.
  if (pp.top && pp.disc == 1 && crown_cover(pp, edge) != 0) return gold_leaf(edge, -pp.ly);
  return body;
}
