// Play runs here until the program ends. For now the loop only waits for events: the
// turns of play join it with the computer's move and the move input.
#include "game_record.h"
#include "main_window.h"
#include "program_exit.h"

void run_game_loop(TForm1*) {
  while (quit_flag == 0 && !Application->Terminated()) Application->WaitMessage(0.25);
  end_program(0);
}
