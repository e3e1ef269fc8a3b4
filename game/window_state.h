// The main window's state shared by its features, the other windows and the engine's callers:
// one object, so that one assignment puts all of it back as a fresh process has it.
#pragma once
#include <cstdint>

struct WindowState {
  char program_dir[260] = "";  // the program folder with its drive: "C:\...\Ardenix"
  char path_buffer[250] = "";  // program_dir plus a sub-folder
  uint8_t quit_flag = 0;
  uint8_t match_state = 0;  // 0 none, 1 rated match running, 5 rated match over
  uint8_t computer_to_move = 0;
  uint8_t vs_computer = 1;
  uint8_t setup_mode = 0;
  uint8_t no_ponder = 0;
  uint8_t review_same = 0;
  uint8_t force_computer_move = 0;
  uint8_t board_flipped = 0;
  uint8_t show_numbers = 0;
  int32_t turn_start_white = 0, turn_start_black = 0;
  int32_t live_clock_white = 0, live_clock_black = 0, live_clock = 0;
  // A game has ended: the timer leaves both clocks as they stand while its last position is shown
  // and until play goes on (a move, a new or loaded game, a set-up).
  uint8_t clocks_stopped = 0;
  int16_t game_end_ply = -1;  // the half-move at which the game ended, -1 none
  int32_t n_white_pieces = 0, n_black_pieces = 0;
  int16_t selected_piece = 0;
  int16_t setup_piece = 0;
  int8_t loaded_board_style = 0;
  int32_t square_x_3d[33] = {}, square_y_3d[33] = {};

  // A click on the board waiting for the game loop, in the 2D board's coordinates.
  int32_t click_pending = 0;
  int32_t click_x = 0, click_y = 0;

  // Move input and the computer's move.
  uint8_t entry_path[16] = {};  // [0] origin, [1..entry_steps] landing squares fixed so far
  uint8_t entry_steps = 0;
  uint8_t entry_marks[33] = {};  // 1 a next landing or destination, 100 a completing final square
  uint8_t entry_ambiguous = 0;
  int16_t engine_result = 0;
  uint8_t highlight_from = 0, highlight_to = 0;
  uint8_t legal_move_count = 0;
  uint8_t side_after_last_move = 0;
  int32_t material_by_ply[256] = {};

  int32_t white_rating = 1500, black_rating = 1500;  // each side's rating when the rated match started
  int32_t white_player_index = 0, black_player_index = 0;  // each side's line in the players' files
  uint8_t rated_program_side = 1;  // the program's colour in the running or last rated match
};

extern WindowState window_state;

// The state by the names the window's code uses.
inline auto& program_dir = window_state.program_dir;
inline auto& path_buffer = window_state.path_buffer;
inline auto& quit_flag = window_state.quit_flag;
inline auto& match_state = window_state.match_state;
inline auto& computer_to_move = window_state.computer_to_move;
inline auto& vs_computer = window_state.vs_computer;
inline auto& setup_mode = window_state.setup_mode;
inline auto& no_ponder = window_state.no_ponder;
inline auto& review_same = window_state.review_same;
inline auto& force_computer_move = window_state.force_computer_move;
inline auto& board_flipped = window_state.board_flipped;
inline auto& show_numbers = window_state.show_numbers;
inline auto& turn_start_white = window_state.turn_start_white;
inline auto& turn_start_black = window_state.turn_start_black;
inline auto& clocks_stopped = window_state.clocks_stopped;
inline auto& game_end_ply = window_state.game_end_ply;
inline auto& live_clock_white = window_state.live_clock_white;
inline auto& live_clock_black = window_state.live_clock_black;
inline auto& live_clock = window_state.live_clock;
inline auto& n_white_pieces = window_state.n_white_pieces;
inline auto& n_black_pieces = window_state.n_black_pieces;
inline auto& selected_piece = window_state.selected_piece;
inline auto& setup_piece = window_state.setup_piece;
inline auto& loaded_board_style = window_state.loaded_board_style;
inline auto& square_x_3d = window_state.square_x_3d;
inline auto& square_y_3d = window_state.square_y_3d;
inline auto& click_pending = window_state.click_pending;
inline auto& click_x = window_state.click_x;
inline auto& click_y = window_state.click_y;
inline auto& entry_path = window_state.entry_path;
inline auto& entry_steps = window_state.entry_steps;
inline auto& entry_marks = window_state.entry_marks;
inline auto& entry_ambiguous = window_state.entry_ambiguous;
inline auto& engine_result = window_state.engine_result;
inline auto& highlight_from = window_state.highlight_from;
inline auto& highlight_to = window_state.highlight_to;
inline auto& legal_move_count = window_state.legal_move_count;
inline auto& side_after_last_move = window_state.side_after_last_move;
inline auto& material_by_ply = window_state.material_by_ply;
inline auto& white_rating = window_state.white_rating;
inline auto& black_rating = window_state.black_rating;
inline auto& white_player_index = window_state.white_player_index;
inline auto& black_player_index = window_state.black_player_index;
inline auto& rated_program_side = window_state.rated_program_side;

// The window's state and the game it shows (record, half-move, language, pondering) as a fresh
// process has them.
void reset_window_state();
