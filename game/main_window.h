// The game's main window TForm1: its controls, its state and its commands.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "board.h"
#include "vcl.h"

// Main-window state shared with the other windows and the engine's callers.
extern char program_dir[260];  // the program folder with its drive: "C:\...\Ardenix"
extern char path_buffer[250];  // program_dir plus a sub-folder
extern uint8_t quit_flag;
extern uint8_t match_state;  // 0 none, 1 rated match running, 5 rated match over
extern uint8_t computer_to_move;
extern uint8_t vs_computer;
extern uint8_t setup_mode;
extern uint8_t no_ponder;
extern uint8_t review_same;
extern uint8_t force_computer_move;
extern uint8_t board_flipped;
extern uint8_t show_numbers;
extern int32_t turn_start_white, turn_start_black;
extern int32_t live_clock_white, live_clock_black, live_clock;
extern int32_t n_white_pieces, n_black_pieces;
extern int16_t selected_piece;
extern int16_t setup_piece;
extern int8_t loaded_board_style;
extern int32_t square_x_3d[33], square_y_3d[33];

// Play: the loop's requests, move input and the computer's move.
extern uint8_t entry_path[16];  // [0] origin, [1..entry_steps] landing squares fixed so far
extern uint8_t entry_steps;
extern uint8_t entry_marks[33];  // 1 a next landing or destination, 100 a completing final square
extern uint8_t entry_ambiguous;
extern int16_t engine_result;
extern uint8_t highlight_from, highlight_to;
extern uint8_t legal_move_count;
extern uint8_t side_after_last_move;
extern int32_t material_by_ply[256];
extern int32_t white_rating, black_rating;  // each side's rating when the rated match started
extern uint8_t session_active;              // a learning series runs

char* get_current_dir(char* buffer);

class TForm1 : public TForm {
 public:
  TForm1();

  // ---- menus ----
  TMenuItem *Fichier1, *Nouveau2, *Humaincontrehumain1, *Ordinateurcontreordinateur1, *Ouvrir1,
      *Sauver1, *Problmes1, *Installeruneposition1, *Ouvrirunfichiertexte1, *Crerunfichiertexte1,
      *Imprimer1, *Editerlimagefichierbmp1, *Quitter1;
  TMenuItem *Edition1, *Reprendrecoups1, *Avancercoups1, *Reveniraudbut1, *Allerlafin1;
  TMenuItem *Affichage1, *Damier2D1, *Damier3D1, *Damier3D2, *Damier3D3, *Damier3D4, *Damier3D5,
      *Damier3D6, *Damier3D7, *Damier3D8, *Damier3D9, *Inverserdamier1;
  TMenuItem *Joueurs1, *Match21, *Effacerunjoueur1, *Inverserlesjoueurs1, *Changerlesnoms1;
  TMenuItem *Niveau1, *Dbutant1, *Niveau01, *Niveau02, *Niveau03, *Niveau04, *Niveau05, *Niveau06,
      *Niveau07, *Niveau081, *XSpecial1, *N150coupsen3mn1, *N250coupsen5mn1, *N350coupsen10mn1,
      *N450coupsen30mn1, *N550coupsen1h1, *N650coupsen2h1, *N7longlong1, *N8Autre1;
  TMenuItem *Ouvertures1, *Bibliothquesactives1, *Changerbibliothqueouvertures1,
      *Ouverturespourlesblancs1, *Ouverturespourlesnoirs1, *Changerlesparamtres1,
      *Chargerdesparamtres1, *Sauverlesparamtres1;
  TMenuItem *Analyse2, *Dbuteruneanalyse1, *Arrtercettephase1, *Terminerlanalyse1;
  TMenuItem *Apprentissage1, *Lancerunesession1, *Arrterlasession1, *Chargerdesleons1;
  TMenuItem *Options1, *Numroterlescase1, *Alphabeticalnumber1, *Pause1, *Pause2, *Horlogeszro1,
      *Rflexionsurtempsadverse1, *Arretrflexionparclicsouris1, *Indicationdesmouvements1,
      *Dcomposerlesprises1, *Jeuenaveugle1, *Bipchaquecoup1, *Bipchaquecoup2, *Commentaires1,
      *Tailledestablesdetransposition1, *N0Mo1, *N07Mo1, *N15Mo1, *N3Mo1, *N5Mo1, *N10Mo1,
      *N15Mo2, *N30Mo1;
  TMenuItem *Aide1, *Guide1, *Rgles1, *Langue1, *Portugues1, *Franais1, *English1, *Nederlands1,
      *Espanol1, *Italiano1, *Apropos1;

  // ---- the introduction panel (freed when play starts) ----
  TPanel* Intro;
  TSpeedButton *SpeedButton6, *SpeedButton7, *SpeedButton8, *SpeedButton9, *SpeedButton15,
      *SpeedButton16, *SpeedButton17, *SpeedButton18, *SpeedButton19;
  TLabel *Damier2d, *Label36, *Label37, *Label38, *Label67, *Label68, *Label71, *Label72, *Label73;
  TButton *Button5, *Button6, *Button7, *Button8, *Button2, *Button1A;
  TLabel *Label3, *Label4, *Label8, *Label10, *Label11, *Label21, *Label22, *Label23, *Label24,
      *Label25, *Label74, *Label76;

  // ---- the 3D board panel ----
  TPanel* Panel10;
  TImage* Image5;
  TPanel *Horlogenoir3d, *Horlogeblanc3d, *N3D, *B3D, *Panel13, *Panel14;
  TLabel *minnoir3d, *secnoir3d, *minblanc3d, *secblanc3d, *Nbn3d, *Nbb3d, *Nbcoups3d;
  TLabel *Label29, *Label30, *Label31;
  TButton* Abandon2;

  // ---- the 2D board's side column ----
  TPanel *Panel6, *Panel7, *Panel11, *Abandon, *Proposernul, *Nulrefus;
  TLabel *Nom_noir, *Nom_blanc, *minnoir, *secnoir, *minblanc, *secblanc, *Nbpionsnoirs,
      *Nbpionsblancs, *Zut;
  TButton *Abandon1, *Joue;

  // ---- the page control: move list, search lists, set-up page ----
  TPageControl* Onglet;
  TTabSheet *Liste, *Calcul, *Probleme0;
  TListBox *ListBox1, *ListBox2, *ListBox5;
  TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5;
  TButton *Button9, *Button10, *Button11, *Button12, *Button13;
  TGroupBox* Probleme;
  TSpeedButton *SpeedButton10, *SpeedButton11, *SpeedButton12, *SpeedButton13, *SpeedButton14;
  TImage* Piontemoin;
  TButton *vider1, *remplir1;
  TPanel *Bas_Haut, *Couleurordi, *Couleurjoue;
  TEdit *Blancs, *Noirs;

  // ---- panels shown over the board ----
  TPanel* Panel8;  // about
  TLabel *Label5, *Label6, *Label7, *Label9, *Label77;
  TImage* Image1;
  TBitBtn* BitBtn6;
  TPanel* Panel9;  // "Autre"
  TLabel* N50coupsen;
  TEdit* Nbminutes;
  TBitBtn *BitBtn24, *BitBtn25;
  TPanel* fin_de_parties;
  TLabel *qui_gagne, *Resultat_blanc, *Resultat_noir;
  TBitBtn* BitBtn13;
  TPanel* Match_nul;
  TLabel *Label13, *Label14;
  TBitBtn *BitBtn14, *Annul_nul;
  TPageControl* Nouvelle_partie;
  TTabSheet *Entrainement, *Match1, *Humain;
  TLabel *Label15, *Label16, *Label17, *Label18, *Label19, *Nom_blancs, *Nom_noirs;
  TEdit *Joueur0, *Joueur1, *Joueur2, *Joueur3;
  TListBox *ListBox8, *ListBox9, *ListBox10, *ListBox11, *ListBox12, *ListBox13, *ListBox14;
  TGroupBox *Choixcouleur1, *RadioGroup2;
  TRadioButton *Tovalune_noir, *Tovalune_blanc, *Tovalune_noir1, *Tovalune_blanc1;
  TButton* RamenerTovalune;
  TBitBtn *BitBtn15, *BitBtn16, *BitBtn17, *BitBtn18, *BitBtn19, *Annule_nouveau;
  TPanel* Nouveau_joueur;
  TEdit* Joueur;
  TGroupBox* RadioGroup3;
  TRadioButton *K1600, *K1700, *K1800;
  TBitBtn *BitBtn22, *BitBtn23;
  TPanel* Efface_j;
  TListBox* ListBox15;
  TEdit* joueur_efface;
  TBitBtn *BitBtn20, *BitBtn21;
  TPanel* Joueurs;
  TEdit *Edit2, *Edit3;
  TBitBtn *OKjoueur, *Cancel_joueurs;
  TPanel* Panel2;  // import chooser
  TListBox* ListBox16;
  TBitBtn *ListeOK, *ListeCancel;
  TPanel *Learn, *Patientez, *Panel17;
  TButton *Learn_yes, *Learn_no;
  TListBox* ListBox6;

  TTimer Timer1{1000};
  TSaveDialog SaveDialog1;
  TOpenDialog OpenDialog1;
  TPrintDialog PrintDialog1;

  // ---- pictures ----
  TBitmap bitmap_white_man, bitmap_black_man, bitmap_white_king, bitmap_black_king,
      bitmap_empty_square, bitmap_light_square;
  std::array<std::array<std::unique_ptr<TBitmap>, 33>, 5> square_sprites_3d;

  // ---- commands ----
  void Introduction(TObject* Sender);
  void quitter(TObject* Sender);
  void exiter(TObject* Sender, TCloseAction& Action);
  void placer_pions(TObject* Sender);
  void numerotation(TObject* Sender);
  void Inverser(TObject* Sender);
  void ajouter_temps(TObject* Sender);
  void Horlogeszro1Click(TObject* Sender);
  void Pause2Click(TObject* Sender);
  void remplir(TObject* Sender);
  void Ordinateur(TObject* Sender);
  void Ordinateurcontreordinateur1Click(TObject* Sender);
  void Rflexionsurtempsadverse1Click(TObject* Sender);
  void Arretrflexionparclicsouris1Click(TObject* Sender);
  void Indicationdesmouvements1Click(TObject* Sender);
  void Bipchaquecoup2Click(TObject* Sender);
  void Commentaires1Click(TObject* Sender);
  void Bibliothquesactives1Click(TObject* Sender);
  void Apropos1Click(TObject* Sender);
  void BitBtn6Click(TObject* Sender);
  // Board styles (board3d/): picture sets, board commands, the introduction's board choice.
  void charge3d(TObject* Sender);
  void charge3dm(TObject* Sender);
  void charge3da(TObject* Sender);
  void charge3dc(TObject* Sender);
  void charge3df(TObject* Sender);
  void charge3d7(TObject* Sender);
  void charge3d8(TObject* Sender);
  void Damier2D1Click(TObject* Sender);
  void Damier3D1Click(TObject* Sender);
  void Damier3D2Click(TObject* Sender);
  void Damier3D3Click(TObject* Sender);
  void Damier3D4Click(TObject* Sender);
  void Damier3D5Click(TObject* Sender);
  void Damier3D6Click(TObject* Sender);
  void Damier3D7Click(TObject* Sender);
  void Damier3D8Click(TObject* Sender);
  void SpeedButton6Click(TObject* Sender);
  void SpeedButton7Click(TObject* Sender);
  void SpeedButton8Click(TObject* Sender);
  void SpeedButton9Click(TObject* Sender);
  void SpeedButton15Click(TObject* Sender);
  void SpeedButton16Click(TObject* Sender);
  void SpeedButton17Click(TObject* Sender);
  void SpeedButton18Click(TObject* Sender);
  void SpeedButton19Click(TObject* Sender);
  void Jeuenaveugle1Click(TObject* Sender);
  void Dcomposerlesprises1Click(TObject* Sender);
  void Editerlimagefichierbmp1Click(TObject* Sender);
  void DamierImage1Click(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // Play: the pause, the board clicks, draw offers, resignation and the result panel.
  void pause(TObject* Sender);
  void clic(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void clic1(int X, int Y);
  void ProposernulClick(TObject* Sender);
  void BitBtn14Click(TObject* Sender);
  void Annul_nulClick(TObject* Sender);
  void AbandonClick(TObject* Sender);
  void BitBtn13Click(TObject* Sender);
  // Applying a language: the mark on its item and ui_language (the captions come with the
  // caption tables).
  void Franais1Click(TObject* Sender);
  void English1Click(TObject* Sender);
  void Nederlands1Click(TObject* Sender);
  void Portugues1Click(TObject* Sender);
  void Espanol1Click(TObject* Sender);
  void Italiano1Click(TObject* Sender);

  // The six language items, indexed by ui_language.
  std::array<TMenuItem*, 6> language_items() const {
    return {Franais1, English1, Nederlands1, Portugues1, Espanol1, Italiano1};
  }
  // The checked language item's index, or -1.
  int checked_language() const;
  void apply_language(int language);
  void write_clock_labels(Side side, bool leading_zero);
  // An introduction button: start-up of play, the button's board choice, the last game, the loop.
  void start_play(TObject* Sender, void (TForm1::*choose_board)(TObject*));

 private:
  void build_menus();
  void build_intro();
  void build_3d_panel();
  void build_side_column();
  void build_pages();
  void build_over_board_panels();
  void build_new_game_dialog();
  void wire_events();
  void wire_board_style_events();
  void wire_play_events();
  template <class M>
  TNotifyEvent on(M method) {
    return [this, method](TObject* s) { (this->*method)(s); };
  }
};

extern TForm1* Form1;

// Board view.
void draw_square(TForm1* form, Square s, PieceCode code);
void highlight_square(TForm1* form, Square s, TColor colour);
void append_move_text(TForm1* form, Square to);
void add_search_info_line(TForm1* form, const char* text);
void rebuild_move_list(TForm1* form);
void update_piece_counts(TForm1* form);
// The caption of Bas_Haut: White moving up (normal view) or down (flipped), in a language 0..5.
const char* direction_text(bool flipped, int language);
// The box of a square on the 2D board, in the window's client coordinates.
TPoint square_corner(Square s);

// Clocks.
void set_thinking_clock(TForm1* form, int32_t seconds);

// Start-up of play and the way back into the last game.
void reload_last_game(TForm1* form, TObject* Sender);
// Never returns. Called by a command while play runs, it ends the running loop and any search
// below it (at once, or as soon as the handler returns to the loop) and starts it afresh.
void run_game_loop(TForm1* form);
// Message processing for play: a loop restart requested meanwhile unwinds to the loop.
void process_messages();
// Waits ms milliseconds, processing messages meanwhile (animations).
void wait_ms(int ms);
// With ARDENIX_STATE_FILE set, writes the state of play there for scripts that drive the window.
void trace_play_state(TForm1* form);

// The computer's move and the end of a game.
void play_computer_move(TForm1* form);
// Reasons: 0 and 2 from the legal moves, 1 draw, 3 draw for a full game record, 4 the human
// lost on time, 5 the computer lost on time, 6 the human resigned.
void end_game(TForm1* form, int reason);
void check_time_limits(TForm1* form);
void play_sound_of(TForm1* form, const char* file);
// Handed over to the players' ratings and to the analysis of a learning series.
void rating_update(TForm1* form, int result);
void analyse_learning_game(TForm1* form);

// The engine's callbacks into this window.
void install_engine_host();
