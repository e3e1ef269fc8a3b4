// Window-system helpers shared by the layer's sources (not part of its interface).
#pragma once
#include <FL/Enumerations.H>

class Fl_Widget;

#include "graphics.h"

Fl_Color fl_color_of(TColor c);
Fl_Font fl_font_of(const TFont& f);
int fl_size_of(const TFont& f);
// The canvas's pixels and texts at (x, y) of the window, clipped to the widget's box.
void draw_canvas(const TCanvas& canvas, int x, int y, int w, int h);
// Deletes a widget at the next event wait (safe from inside its own callback) and forgets it.
void release_widget(Fl_Widget*& w);
