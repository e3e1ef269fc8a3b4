// The 3D scene of one board style: board, table and at most one piece, and how a ray sees it.
#pragma once
#include <cstdint>

#include "camera.h"

struct Material {
  Vec3 albedo;         // linear
  double spec = 0.0;   // strength of the light's highlight
  double shine = 20;   // its sharpness
  double reflect = 0;  // mirror share at grazing angles
  Vec3 glow;           // light of its own (embers, lava)
};

enum class Hit { ground, board_top, board_side, piece };

// Where a ray met the piece, in the piece's own terms.
struct PiecePoint {
  Vec3 world;
  Vec3 normal;
  double r;      // distance from the axis, in piece radii
  double z;      // height above the board
  double angle;  // around the axis
  double lx, ly;  // across the piece, in radii from its axis (x right, y towards the viewer)
  int disc;      // 0 the lower disc, 1 the upper disc of a king
  bool top;      // on the flat top face of the piece
};

// The turned material of one side's pieces.
struct PieceFinish {
  int colour, grain;  // sRGB
  double spec, shine, reflect;
};

struct Style {
  int number;
  const char* name;
  Vec3 light_dir;  // towards the light
  Vec3 light;      // its colour
  Vec3 ambient;
  double border;     // frame width around the playing area
  double thickness;  // of the board
  Material (*square)(bool dark, Vec3 p, int col, int row);
  Material (*frame)(Vec3 p, Vec3 normal);  // frame top and the board's sides
  Vec3 (*ground)(Vec3 p);                  // albedo of the table or floor
  Vec3 (*environment)(Vec3 dir);           // what glossy surfaces reflect
  PieceFinish finish[2];  // White's and Black's pieces
  // Bands and inlays over the turned finish (may be null); every king gets its crown after this.
  Material (*decorate)(int side, const PiecePoint& pp, Material body);
  // Night and fire: light on the scene around the board (the board's top surface is never touched).
  Vec3 (*surroundings)(Vec3 colour, Vec3 p, Hit hit);
  double gloss = 1.0;  // scales every highlight and reflection
};

const Style& board_style(int number);  // 1 to 8
Material piece_material(const Style& style, int side, const PiecePoint& pp);

struct PieceOnSquare {
  int code = 0;  // PieceCode 1 to 4, 0 none
  Vec3 centre;
};

// Piece dimensions, in squares.
inline constexpr double piece_radius = 0.35;
inline constexpr double man_height = 0.125;

// The colour of one pixel of the rendered picture (supersampled), sRGB 0..255.
void shade_pixel(const Style& style, const Camera& cam, const PieceOnSquare& piece, int x, int y, uint8_t out[3]);
struct PixelRect {
  int x0, y0, x1, y1;  // inclusive
};
// The pixels a piece there can change at all (its body, shadow and contact shade), with a margin.
PixelRect piece_reach(const Camera& cam, const PieceOnSquare& piece);
// Whether any sample of the pixel sees the piece, its shadow or its contact shade.
bool piece_touches_pixel(const Style& style, const Camera& cam, const PieceOnSquare& piece, int x, int y);
