// A mouse-down on the 3D picture becomes a click on the 2D board for move input.
#include "main_window.h"
#include "square_geometry.h"
#include "think.h"

void BoardStyles::DamierImage1Click(TObject*, TMouseButton, TShiftState, int X, int Y) {
  TForm1& f = form();
  if (computer_to_move == 1 && (match_state != 0 || !f.Arretrflexionparclicsouris1->Checked())) return;
  click_pending = 1;
  stop_search = 1;
  const BoardPoint point = click_point_2d(hit_square_3d(square_x_3d, square_y_3d, X, Y));
  click_x = point.x;
  click_y = point.y;
}
