// The end of a game: who won, the message and its sound, the result panel; the forfeit on
// time, the draw offers both ways and resignation.
#include <string>

#include "game_record.h"
#include "main_window.h"
#include "movegen.h"
#include "search_state.h"
#include "sound.h"
#include "think.h"

namespace {
// The values are White's points out of two, the coding game_text_header prints: 2 is "2-0", 1 is
// "1-1", 0 is "0-2". kUndecided has no score there.
enum Result { kWhiteLost = 0, kDraw = 1, kBlackLost = 2, kUndecided = 3 };

bool computer_plays_white() { return computer_colour == 0; }

// The result of the human's side losing, and of the computer's side losing.
int human_lost() { return computer_plays_white() ? kBlackLost : kWhiteLost; }
// With the computer as White this gives kWhiteLost (0), and human_lost gives kBlackLost (2); as
// Black the two swap.
int computer_lost() { return computer_plays_white() ? kWhiteLost : kBlackLost; }

// A null sound means text only; a named one is played only while Commentaires1 is checked.
void comment(TForm1* f, const char* text, const char* sound) {
  f->qui_gagne->SetCaption(text);
  if (sound && f->Commentaires1->Checked()) play_sound_of(f, sound);
}

// The message for a side left without a move; winner is the side that won.
void announce_winner(TForm1* f, Side winner) {
  // The match test comes first, so a match names the winner by the player's caption and plays no
  // sound here, whatever the player mode.
  if (match_state != 0) {
    f->qui_gagne->SetCaption((winner == WHITE ? f->Nom_blanc : f->Nom_noir)->Caption() + " gagne");
  } else if (f->Humaincontrehumain1->Checked()) {
    f->qui_gagne->SetCaption(winner == WHITE ? "Gain des blancs" : "Gain des noirs");
  } else if (computer_plays_white() == (winner == WHITE)) {
    // Reached when both comparisons agree: the computer is White and White won, or it is Black and
    // Black won.
    comment(f, "Désolé, ARDENIX a gagné", "Perdu.wav");
  } else {
    comment(f, "Bravo, vous avez gagné", "gagne.wav");
  }
}
}  // namespace

void play_sound_of(TForm1*, const char* file) { play_sound(file); }

// Reason 2 has no case in the switch: its result and message come from the test for a side without
// moves. The other reasons overwrite whatever that test found.
void end_game(TForm1* f, int reason) {
  // State 5 is set below once a match game has been rated. check_time_limits can call twice in a
  // row when both clocks are over, and this return keeps the second call from changing the result.
  if (match_state == 5) return;
  stop_clocks_at_game_end();
  int result = kUndecided;
  // Each call generates the moves anew, so legal_move_count ends up belonging to the side tested
  // last, not necessarily to the side to move.
  legal_move_count = generate_root_moves(WHITE);
  if (legal_move_count == 0) {
    result = kWhiteLost;
  } else {
    legal_move_count = generate_root_moves(BLACK);
    if (legal_move_count == 0) result = kBlackLost;
  }
  if (result != kUndecided) announce_winner(f, result == kBlackLost ? WHITE : BLACK);

  switch (reason) {
    case 1:
      comment(f, "Match nul !", nullptr);
      result = kDraw;
      break;
    case 3:
      comment(f, "Match nul ! (partie trop longue)", nullptr);
      result = kDraw;
      break;
    case 4:
      comment(f, "Temps dépassé, gain ARDENIX", "Perdu.wav");
      result = human_lost();
      break;
    case 5:
      comment(f, "Temps dépassé, vous gagnez", "gagne.wav");
      result = computer_lost();
      break;
    case 6:
      comment(f, "Vous abandonnez, gain ARDENIX", "Perdu.wav");
      result = human_lost();
      break;
    default:
      break;
  }

  if (f->session_active == 0) f->fin_de_parties->Show();
  if (match_state == 0) {
    f->Resultat_noir->SetCaption("");
    f->Resultat_blanc->SetCaption("");
  } else if (match_state == 1) {
    match_state = 5;
    rating_update(f, result);
  }
  // The match and the computer's move disable many of these commands; the end of the game gives
  // them back.
  for (TMenuItem* m : {f->Fichier1, f->Edition1, f->Joueurs1, f->Niveau1, f->Ouvertures1, f->Numroterlescase1,
                       f->Analyse2, f->Reprendrecoups1, f->Avancercoups1, f->Reveniraudbut1, f->Allerlafin1})
    m->SetEnabled(true);
  f->Probleme->SetEnabled(true);
  if (f->Ordinateurcontreordinateur1->Checked()) {
    if (f->session_active == 0) {
      // While this item is checked, play_turn hands every turn to the computer, so unchecking it
      // keeps the loop from playing on.
      f->Ordinateurcontreordinateur1->SetChecked(false);
    } else {
      // In a learning session the item stays checked and the result is stored before the analysis
      // starts.
      game_result = result;
      analyse_learning_game(f);
      return;
    }
  }
  f->Arretrflexionparclicsouris1->SetEnabled(true);
  game_result = result;
}

// Must run while the computer is on move, since the side to move is taken as the computer's;
// play_move therefore calls it before switching sides.
void check_time_limits(TForm1* f) {
  if (match_state == 0) return;
  const Side computer = side_to_move == BLACK ? BLACK : WHITE;
  const int32_t human_rating = computer == BLACK ? white_rating : black_rating;
  // A human rated below 1800 gets double time: with a bound of 300, a clock of 500 counts as 250
  // and passes, while 602 counts as 301 and forfeits.
  const int32_t d = human_rating < 1800 ? 2 : 1;
  const int64_t bound = forfeit_bound();
  if (computer == BLACK) {
    if (clock_black > bound) end_game(f, 5);
    if (clock_white / d > bound) end_game(f, 4);
  } else {
    if (clock_black / d > bound) end_game(f, 4);
    if (clock_white > bound) end_game(f, 5);
  }
}

void Play::ProposernulClick(TObject*) {
  TForm1& f = form();
  const int pieces = piece_count[1] + piece_count[2] + piece_count[3] + piece_count[4];
  // Pondering searches for the side of the human to move, so the sign test turns round. A score of
  // 0 accepts either way, but 20 or more pieces refuse.
  const bool acceptable = pondering == 1 ? last_score >= 0 : last_score <= 0;
  if (pieces < 20 && acceptable) {
    end_game(&f, 1);
  } else {
    Nulrefus->Show();
  }
}

void Play::BitBtn14Click(TObject*) {
  TForm1& f = form();
  Match_nul->Hide();
  end_game(&f, 1);
}

void Play::Annul_nulClick(TObject*) { Match_nul->Hide(); }

void Play::AbandonClick(TObject*) {
  TForm1& f = form();
  stop_search = 1;
  end_game(&f, 6);
  // Cleared only after end_game, which needs the match state to rate the resignation.
  match_state = 0;
}

void Play::BitBtn13Click(TObject* Sender) {
  TForm1& f = form();
  fin_de_parties->Hide();
  f.placer_pions(Sender);
}
