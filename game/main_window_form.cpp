// The main window's form: every control with its name, place and French caption.
#include "main_window.h"
#include "square_geometry.h"

namespace {
// Builds the main window's controls in code, with fixed pixel positions and French captions, and
// stores their pointers in the form's members. The constructor runs one build function for each
// area: menus, 2D side column, 3D panel, pages, panels over the board, new game dialog and
// introduction. It then has the pictures drawn and the events wired, both of which need the
// finished controls. Creation order is also stacking order, so a control made later covers an
// earlier one. Much of the window starts hidden, leaving the introduction on top.
constexpr int kClientWidth = 1060;
constexpr int kClientHeight = 695;
// Returns a font by value, so one call can serve several controls in a loop. Callers give only
// what differs from a regular "MS Sans Serif".
TFont font(int size, bool bold = false, const char* name = "MS Sans Serif") {
  TFont f;
  f.Name = name;
  f.Size = size;
  f.Bold = bold;
  return f;
}
// Built once at program start from font() above. Equal character widths keep the columns of the
// move list aligned.
const TFont fixed_pitch = font(9, false, "Courier New");

// Hides a control and hands back the same pointer, so creation, hiding and assignment fit in one
// expression. Being a template, it keeps the exact type: a TPanel* goes in and a TPanel* comes
// out, with no cast needed for the member.
template <class T>
T* hidden(T* c) {
  c->SetVisible(false);
  return c;
}
}  // namespace

// Stays null until the constructor's last statement. Code called while the window is being built
// must use the form it is given, not this pointer.
TForm1* Form1 = nullptr;

void draw_standin_pictures(TForm1* f);
void draw_intro_pictures(TForm1* f);

// The order of the build calls decides what covers what. The panels shown over the board come
// after the board's own controls, and the introduction comes after them all because it has to
// cover the whole window at the start.
TForm1::TForm1() : TForm("Form1", "ARDENIX 3D", kClientWidth, kClientHeight) {
  build_menus();
  build_side_column();
  build_3d_panel();  // over the 2D side column, which it hides while a 3D style is shown
  build_pages();
  build_over_board_panels();
  build_new_game_dialog();
  build_intro();
  // The pictures are drawn once the build functions have run, so the image controls and buttons of
  // the panels, pages and introduction are there to receive them.
  draw_standin_pictures(this);
  draw_intro_pictures(this);
  // Wiring dereferences the control pointers, so a control created after this call would still be
  // null when its handler is assigned.
  wire_events();
  Form1 = this;
}

// Creates the whole menu tree and its starting marks. Handlers are attached later. The variables
// set by these commands are not touched here: a mark set below only shows a state and doesn't
// apply it.
void TForm1::build_menus() {
  TMenuItem& root = CreateMenu().Root();
  // Each item receives its parent at creation, which is how submenus are formed. A key of 0 means
  // no shortcut.
  auto item = [](TMenuItem* parent, const char* name, const char* caption, TShortCut key = 0) {
    return new TMenuItem(parent, name, caption, key);
  };
  // A caption of "-" is the usual VCL sign for a dividing line. The item gets no name and its
  // pointer isn't kept, since nothing here addresses it again.
  auto separator = [](TMenuItem* parent) { new TMenuItem(parent, "", "-"); };

  // The top-level menus start hidden, with the exception of the help menu at the end. While the
  // introduction is up, the user therefore sees only help and the language choice.
  Fichier1 = hidden(item(&root, "Fichier1", "Fichier"));
  // The Ctrl letters in this menu are all different: n, h, c, o, s, l, i, f, t, p and e. A new
  // shortcut has to avoid them, as well as F1 to F4 used further down.
  Nouveau2 = item(Fichier1, "Nouveau2", "Nouveau", Ctrl('n'));
  Humaincontrehumain1 = item(Fichier1, "Humaincontrehumain1", "Humain contre humain", Ctrl('h'));
  Ordinateurcontreordinateur1 =
      item(Fichier1, "Ordinateurcontreordinateur1", "Ordinateur contre ordinateur", Ctrl('c'));
  separator(Fichier1);
  Ouvrir1 = item(Fichier1, "Ouvrir1", "Ouvrir", Ctrl('o'));
  Sauver1 = item(Fichier1, "Sauver1", "Sauver", Ctrl('s'));
  Problmes1 = item(Fichier1, "Problmes1", "Leçons, exercices et problèmes", Ctrl('l'));
  Installeruneposition1 = item(Fichier1, "Installeruneposition1", "Installer une position", Ctrl('i'));
  separator(Fichier1);
  Ouvrirunfichiertexte1 = item(Fichier1, "Ouvrirunfichiertexte1", "Ouvrir un fichier texte", Ctrl('f'));
  Crerunfichiertexte1 = item(Fichier1, "Crerunfichiertexte1", "Créer un fichier texte", Ctrl('t'));
  Imprimer1 = item(Fichier1, "Imprimer1", "Imprimer", Ctrl('p'));
  Editerlimagefichierbmp1 =
      item(Fichier1, "Editerlimagefichierbmp1", "Editer l'image (fichier bmp)", Ctrl('e'));
  separator(Fichier1);
  Quitter1 = item(Fichier1, "Quitter1", "Quitter");
  // Both text file commands start disabled, so something later has to enable them before they can
  // be chosen.
  Ouvrirunfichiertexte1->SetEnabled(false);
  Crerunfichiertexte1->SetEnabled(false);

  Edition1 = hidden(item(&root, "Edition1", "Edition"));
  // The plain function key moves through the game and the same key with Ctrl jumps to its end in
  // that direction: F1 goes back and Ctrl+F1 returns to the start, F2 goes forward and Ctrl+F2
  // reaches the last move.
  Reprendrecoups1 = item(Edition1, "Reprendrecoups1", "Reprendre coups", vkF(1));
  Avancercoups1 = item(Edition1, "Avancercoups1", "Avancer coups", vkF(2));
  Reveniraudbut1 = item(Edition1, "Reveniraudbut1", "Revenir au début", scCtrl | vkF(1));
  Allerlafin1 = item(Edition1, "Allerlafin1", "Aller à la fin", scCtrl | vkF(2));

  Affichage1 = hidden(item(&root, "Affichage1", "Affichage"));
  Damier2D1 = item(Affichage1, "Damier2D1", "Damier 2D");
  Damier3D1 = item(Affichage1, "Damier3D1", "Classique");
  Damier3D2 = item(Affichage1, "Damier3D2", "Nuit");
  Damier3D3 = item(Affichage1, "Damier3D3", "Luxe");
  Damier3D4 = item(Affichage1, "Damier3D4", "Copacabana");
  Damier3D5 = item(Affichage1, "Damier3D5", "Ipanema");
  Damier3D6 = item(Affichage1, "Damier3D6", "Inferno");
  Damier3D7 = item(Affichage1, "Damier3D7", "Grand luxe");
  Damier3D8 = item(Affichage1, "Damier3D8", "Salvador da Bahia");
  // Hidden by itself, so showing the display menu doesn't bring this style up with the others.
  Damier3D9 = hidden(item(Affichage1, "Damier3D9", "Nature morte à la règle du jeu"));
  separator(Affichage1);
  Inverserdamier1 = item(Affichage1, "Inverserdamier1", "Inverser damier", vkF(3));
  // The mark stands on the first 3D style at the start, not on the 2D board.
  Damier3D1->SetChecked(true);
  Damier2D1->SetChecked(false);  // the board items show their marks

  Joueurs1 = hidden(item(&root, "Joueurs1", "Joueurs"));
  Match21 = item(Joueurs1, "Match21", "Nouveau joueur");
  Effacerunjoueur1 = item(Joueurs1, "Effacerunjoueur1", "Effacer un joueur");
  Inverserlesjoueurs1 = item(Joueurs1, "Inverserlesjoueurs1", "Inverser les joueurs", vkF(4));
  Changerlesnoms1 = item(Joueurs1, "Changerlesnoms1", "Changer les noms");

  Niveau1 = hidden(item(&root, "Niveau1", "Niveau"));
  Dbutant1 = item(Niveau1, "Dbutant1", "0 : Néophyte");
  Niveau01 = item(Niveau1, "Niveau01", "1 : Débutant");
  Niveau02 = item(Niveau1, "Niveau02", "2 : Amateur");
  Niveau03 = item(Niveau1, "Niveau03", "3 : Promotion");
  Niveau04 = item(Niveau1, "Niveau04", "4 : Honneur");
  Niveau05 = item(Niveau1, "Niveau05", "5 : Excellence");
  Niveau06 = item(Niveau1, "Niveau06", "6 : Maître");
  Niveau07 = item(Niveau1, "Niveau07", "7 : Grand Maître");
  Niveau081 = item(Niveau1, "Niveau081", "8 : Grand Maître International");
  XSpecial1 = item(Niveau1, "XSpecial1", "X : Spécial");
  N150coupsen3mn1 = item(XSpecial1, "N150coupsen3mn1", "1 : 30 coups en 3 mn");
  N250coupsen5mn1 = item(XSpecial1, "N250coupsen5mn1", "2 : 30 coups en 5 mn");
  N350coupsen10mn1 = item(XSpecial1, "N350coupsen10mn1", "3 : 30 coups en 10 mn");
  N450coupsen30mn1 = item(XSpecial1, "N450coupsen30mn1", "4 : 30 coups en 30 mn");
  N550coupsen1h1 = item(XSpecial1, "N550coupsen1h1", "5 : 30 coups en 1 h");
  N650coupsen2h1 = item(XSpecial1, "N650coupsen2h1", "6 : 30 coups en 2 h");
  N7longlong1 = item(XSpecial1, "N7longlong1", "7 : long, long");
  N8Autre1 = item(XSpecial1, "N8Autre1", "Autre");
  // XSpecial1 is left out because it only opens the submenu of time controls. After the loop no
  // level is checked; the mark of the level in force is set elsewhere.
  for (TMenuItem* m : {Dbutant1, Niveau01, Niveau02, Niveau03, Niveau04, Niveau05, Niveau06, Niveau07,
                       Niveau081, N150coupsen3mn1, N250coupsen5mn1, N350coupsen10mn1, N450coupsen30mn1,
                       N550coupsen1h1, N650coupsen2h1, N7longlong1, N8Autre1}) {
    m->SetChecked(true);  // every level item shows its mark
    m->SetChecked(false);
  }

  Ouvertures1 = hidden(item(&root, "Ouvertures1", "Paramétrage"));
  Bibliothquesactives1 = item(Ouvertures1, "Bibliothquesactives1", "Bibliothèques actives");
  Changerbibliothqueouvertures1 =
      item(Ouvertures1, "Changerbibliothqueouvertures1", "Changer bibliothèque ouvertures");
  Ouverturespourlesblancs1 = item(Ouvertures1, "Ouverturespourlesblancs1", "Ouvertures pour les blancs");
  Ouverturespourlesnoirs1 = item(Ouvertures1, "Ouverturespourlesnoirs1", "Ouvertures pour les noirs");
  separator(Ouvertures1);
  Changerlesparamtres1 = item(Ouvertures1, "Changerlesparamtres1", "Modifier les paramètres");
  Chargerdesparamtres1 = item(Ouvertures1, "Chargerdesparamtres1", "Charger des paramètres");
  Sauverlesparamtres1 = item(Ouvertures1, "Sauverlesparamtres1", "Sauver les paramètres");
  // The opening libraries start marked as active, while saving parameters starts disabled.
  Bibliothquesactives1->SetChecked(true);
  Sauverlesparamtres1->SetEnabled(false);

  Analyse2 = hidden(item(&root, "Analyse2", "Analyse"));
  Dbuteruneanalyse1 = item(Analyse2, "Dbuteruneanalyse1", "Débuter une analyse");
  Arrtercettephase1 = item(Analyse2, "Arrtercettephase1", "Arrêter cette phase");
  Terminerlanalyse1 = item(Analyse2, "Terminerlanalyse1", "Terminer l'analyse");
  // The two commands that end an analysis, or a phase of it, start disabled: there is nothing to
  // stop yet.
  Arrtercettephase1->SetEnabled(false);
  Terminerlanalyse1->SetEnabled(false);

  Apprentissage1 = hidden(item(&root, "Apprentissage1", "Apprentissage"));
  Lancerunesession1 = item(Apprentissage1, "Lancerunesession1", "Lancer une session");
  Arrterlasession1 = item(Apprentissage1, "Arrterlasession1", "Arrêter la session");
  Chargerdesleons1 = item(Apprentissage1, "Chargerdesleons1", "Charger des leçons");
  // Starting and stopping a learning session are enabled in turn. Lancerunesession1Click and
  // Arrterlasession1Click swap the two, so this starting state must match session_active being 0.
  Arrterlasession1->SetEnabled(false);

  Options1 = hidden(item(&root, "Options1", "Options"));
  Numroterlescase1 = item(Options1, "Numroterlescase1", "Numéroter les cases");
  Alphabeticalnumber1 = item(Options1, "Alphabeticalnumber1", "Notation alphanumérique");
  separator(Options1);
  Pause1 = item(Options1, "Pause1", "Arrêt du calcul");
  Pause2 = item(Options1, "Pause2", "Pause");
  Horlogeszro1 = item(Options1, "Horlogeszro1", "Horloges à zéro");
  separator(Options1);
  Rflexionsurtempsadverse1 = item(Options1, "Rflexionsurtempsadverse1", "Réflexion sur temps adverse");
  Arretrflexionparclicsouris1 =
      item(Options1, "Arretrflexionparclicsouris1", "Arret réflexion par clic souris");
  Indicationdesmouvements1 = item(Options1, "Indicationdesmouvements1", "Indication des mouvements");
  Dcomposerlesprises1 = item(Options1, "Dcomposerlesprises1", "Décomposer les prises");
  Jeuenaveugle1 = item(Options1, "Jeuenaveugle1", "Jeu en aveugle");
  Bipchaquecoup1 = item(Options1, "Bipchaquecoup1", "Sons");
  Bipchaquecoup2 = item(Bipchaquecoup1, "Bipchaquecoup2", "Bip à chaque coup");
  Commentaires1 = item(Bipchaquecoup1, "Commentaires1", "Autres");
  Tailledestablesdetransposition1 =
      item(Options1, "Tailledestablesdetransposition1", "Taille des tables de transposition");
  N0Mo1 = item(Tailledestablesdetransposition1, "N0Mo1", "0 Mo");
  N07Mo1 = item(Tailledestablesdetransposition1, "N07Mo1", "0,7 Mo");
  // N15Mo1 is the 1,5 Mo item and N15Mo2 the 15 Mo one. The digits in these names don't tell the
  // two sizes apart, so check the caption before using either.
  N15Mo1 = item(Tailledestablesdetransposition1, "N15Mo1", "1,5Mo");
  N3Mo1 = item(Tailledestablesdetransposition1, "N3Mo1", "3Mo");
  N5Mo1 = item(Tailledestablesdetransposition1, "N5Mo1", "5Mo");
  N10Mo1 = item(Tailledestablesdetransposition1, "N10Mo1", "10Mo");
  N15Mo2 = item(Tailledestablesdetransposition1, "N15Mo2", "15Mo");
  N30Mo1 = item(Tailledestablesdetransposition1, "N30Mo1", "25Mo");
  // These options start switched off but still go through SetChecked, like the level items above.
  for (TMenuItem* m : {Numroterlescase1, Pause2, Jeuenaveugle1}) {
    m->SetChecked(true);
    m->SetChecked(false);
  }
  // These start switched on. N15Mo1 belongs to row 2 of kSizes, with 100 units and a depth offset
  // of 2; checking it here neither sets those values nor allocates a table, so the engine's
  // starting size has to agree with the mark.
  for (TMenuItem* m : {Rflexionsurtempsadverse1, Arretrflexionparclicsouris1, Indicationdesmouvements1,
                       Dcomposerlesprises1, Bipchaquecoup2, Commentaires1, N15Mo1})
    m->SetChecked(true);

  // The one top-level menu created visible. It holds the language items, so the language can be
  // changed before a game is opened.
  Aide1 = item(&root, "Aide1", "Aide");
  Guide1 = item(Aide1, "Guide1", "Documentation");
  Rgles1 = item(Aide1, "Rgles1", "Règles");
  Langue1 = item(Aide1, "Langue1", "Idioma/Langue/Language/Taal");
  Portugues1 = item(Langue1, "Portugues1", "Portugues");
  Franais1 = item(Langue1, "Franais1", "Français");
  English1 = item(Langue1, "English1", "English");
  Nederlands1 = item(Langue1, "Nederlands1", "Nederlands");
  Espanol1 = item(Langue1, "Espanol1", "Español");
  Italiano1 = item(Langue1, "Italiano1", "Italiano");
  // language_items() returns the items in ui_language order, which differs from their order in the
  // menu, where Portuguese comes first. All end up unchecked, so checked_language() has no
  // language to report until one is applied.
  for (TMenuItem* m : language_items()) {
    m->SetChecked(true);
    m->SetChecked(false);
  }
  separator(Aide1);
  Apropos1 = item(Aide1, "Apropos1", "A propos...");
}

// The panel is 794 wide and as high as the window. It covers the 2D board area and the side column
// but stops short of the pages, which begin at 798 and remain usable in 3D.
void TForm1::build_3d_panel() {
  Panel10 = hidden(new TPanel(this, "Panel10", {0, 0, 794, 695}));
  Panel10->BevelOuter = bvNone;
  Image5 = new TImage(Panel10, "Image5", {0, 0, picture_3d_width, picture_3d_height});
  Image5->SetColor(clBlack);
  // The controls stand in a column 88 wide, 4 to the right of the picture. The column ends at
  // picture_3d_width + 92, so a picture wider than 702 would push it past the panel's edge at 794.
  constexpr int x = picture_3d_width + 4, w = 88;
  // Builds one clock and returns its panel. The minute and second labels come back through
  // reference parameters, so the form's own members are filled in.
  auto clock_3d = [&](const char* name, int top, const char* min_name, const char* sec_name, TLabel*& min,
                      TLabel*& sec) {
    auto* p = new TPanel(Panel10, name, {x, top, w, 44});
    min = new TLabel(p, min_name, {4, 12, 36, 20}, "0");
    // Right-aligned so that a second digit grows to the left: the text ends at 40, just before the
    // colon at 42, and 9 turning into 10 doesn't move the colon.
    min->SetAlignment(taRightJustify);
    new TLabel(p, std::string(min_name) + "_sep", {42, 12, 6, 20}, ":");
    sec = new TLabel(p, sec_name, {50, 12, 34, 20}, "00");
    return p;
  };
  // Black's name, clock and piece count run downwards from the top, and White's are mirrored at
  // the bottom with the name lowest. Neighbours are 4 apart: the name panel ends at 8 + 44 = 52
  // and the clock starts at 56.
  N3D = new TPanel(Panel10, "N3D", {x, 8, w, 44}, "Ardenix : ");
  Horlogenoir3d = clock_3d("Horlogenoir3d", 56, "minnoir3d", "secnoir3d", minnoir3d, secnoir3d);
  Nbn3d = new TLabel(Panel10, "Nbn3d", {x, 104, w, 20}, " 12");
  Nbcoups3d = new TLabel(Panel10, "Nbcoups3d", {x, 250, w, 20}, "Coups : 1");
  Abandon2 = hidden(new TButton(Panel10, "Abandon2", {x, 280, w, 26}, "Abandon"));
  Nbb3d = new TLabel(Panel10, "Nbb3d", {x, 424, w, 20}, " 12");
  Horlogeblanc3d = clock_3d("Horlogeblanc3d", 448, "minblanc3d", "secblanc3d", minblanc3d, secblanc3d);
  B3D = new TPanel(Panel10, "B3D", {x, 496, w, 44}, "Inconnu : ");
  // These two panels and the three labels after them lie over the lower part of the picture and
  // stay hidden until they are needed.
  Panel13 = hidden(new TPanel(Panel10, "Panel13", {10, 520, 130, 30}, "Suivant ->"));
  Panel14 = hidden(new TPanel(Panel10, "Panel14", {150, 520, 130, 30}, "Revoir coup"));
  Label29 = hidden(new TLabel(Panel10, "Label29", {300, 516, 140, 18}, "Prise"));
  Label30 = hidden(new TLabel(Panel10, "Label30", {300, 534, 140, 18}, "majoritaire"));
  Label31 = hidden(new TLabel(Panel10, "Label31", {300, 552, 140, 18}, "obligatoire"));
  for (TLabel* l : {Label29, Label30, Label31}) l->SetFont(font(10, true));
}

// Builds the column to the right of the 2D board, from 522 to 772. The 3D panel is created
// afterwards and reaches 794, so showing it hides this column without each control being hidden in
// turn.
void TForm1::build_side_column() {
  // Makes one player's panel with name, clock and piece count. `names` decays to a plain pointer,
  // so the 4 isn't enforced; the caller must supply four names, in the order player, minutes,
  // seconds, count.
  auto clock_panel = [&](const char* name, int top, TLabel*& who, TLabel*& min, TLabel*& sec, TLabel*& count,
                         const char* names[4]) {
    auto* p = new TPanel(this, name, {522, top, 250, 76});
    p->BevelOuter = bvLowered;
    who = new TLabel(p, names[0], {6, 4, 238, 18});
    who->SetFont(font(9, true));
    min = new TLabel(p, names[1], {10, 28, 56, 34}, "0");
    min->SetAlignment(taRightJustify);
    // Kept in a local variable only so that the loop below can give it the same large font as the
    // digits. The form has no member for it.
    auto* colon = new TLabel(p, std::string(names[1]) + "_sep", {68, 28, 12, 34}, ":");
    sec = new TLabel(p, names[2], {82, 28, 56, 34}, "00");
    for (TLabel* l : {min, colon, sec}) l->SetFont(font(18, true));
    count = new TLabel(p, names[3], {170, 34, 70, 24}, " 12");
    count->SetFont(font(11));
    // Both player panels start hidden, and their labels with them.
    return hidden(p);
  };
  const char* black[4] = {"Nom_noir", "minnoir", "secnoir", "Nbpionsnoirs"};
  const char* white[4] = {"Nom_blanc", "minblanc", "secblanc", "Nbpionsblancs"};
  // Black stands at the top and White at the bottom, as in the 3D column. The panels cover 8 to 84
  // and 428 to 504, and the controls below must fit into the space between them.
  Panel6 = clock_panel("Panel6", 8, Nom_noir, minnoir, secnoir, Nbpionsnoirs, black);
  Panel7 = clock_panel("Panel7", 428, Nom_blanc, minblanc, secblanc, Nbpionsblancs, white);

  Panel11 = new TPanel(this, "Panel11", {522, 100, 250, 26}, "Entraînement");
  Panel11->SetFont(font(10, true));
  // Resigning has both a panel and a button, each hidden at first and each with its own place, so
  // the two can be shown together without overlapping.
  Abandon = hidden(new TPanel(this, "Abandon", {522, 132, 250, 26}, "Abandonner"));
  Abandon1 = hidden(new TButton(this, "Abandon1", {522, 162, 250, 26}, "J'abandonne"));
  Proposernul = new TPanel(this, "Proposernul", {522, 200, 250, 26}, "Proposer nul");
  Nulrefus = hidden(new TPanel(this, "Nulrefus", {522, 230, 250, 26}, "Nul refusé"));
  Joue = hidden(new TButton(this, "Joue", {522, 390, 250, 30}, "Arrêter le calcul"));
  // Placed at 516, below the player panels and the board area, where the line can appear without
  // covering a piece.
  Zut = hidden(new TLabel(this, "Zut", {10, 516, 500, 20}, "Zut ! ce n'est pas cela que je voulais jouer."));
  Zut->SetFont(font(10, true));
}

// Builds the tabbed pages between 798 and 1056, inside the window's 1060. The tab control starts
// hidden, and the move list is hidden separately, so showing the tabs alone doesn't reveal the
// moves.
void TForm1::build_pages() {
  Onglet = hidden(new TPageControl(this, "Onglet", {798, 4, 258, 506}));
  Liste = new TTabSheet(Onglet, "Liste", "Coups joués");
  Calcul = new TTabSheet(Onglet, "Calcul", "Calcul");
  Probleme0 = new TTabSheet(Onglet, "Probleme0", "Probleme");

  ListBox1 = hidden(new TListBox(Liste, "ListBox1", {4, 4, 248, 428}));
  ListBox1->SetFont(fixed_pitch);
  // Each row holds the address of the form's member, so the loop can create the button and store
  // it in one step. Row order is screen order, which is why SpeedButton4 comes first.
  const struct {
    TSpeedButton** button;
    const char *name, *caption, *hint;
  } nav[] = {{&SpeedButton4, "SpeedButton4", "|◀", "Revenir au début"},
             {&SpeedButton1, "SpeedButton1", "◀", "Reculer d'un coup"},
             {&SpeedButton2, "SpeedButton2", "▶", "Avancer d'un coup"},
             {&SpeedButton5, "SpeedButton5", "▶|", "Aller à la fin"},
             {&SpeedButton3, "SpeedButton3", "⇅", "Inverser le damier"}};
  int x = 4;
  for (const auto& n : nav) {
    *n.button = new TSpeedButton(Liste, n.name, {x, 440, 46, 32}, n.caption);
    (*n.button)->SetHint(n.hint);
    // Buttons 46 wide at steps of 50 leave gaps of 4. The five start at 4, 54, 104, 154 and 204,
    // and the last ends at 250; a sixth would not fit on the page.
    x += 50;
  }

  ListBox2 = hidden(new TListBox(Calcul, "ListBox2", {4, 4, 248, 250}));
  ListBox5 = new TListBox(Calcul, "ListBox5", {4, 260, 248, 170});
  for (TListBox* l : {ListBox2, ListBox5}) l->SetFont(font(8, false, "Courier New"));
  Button9 = new TButton(Calcul, "Button9", {4, 440, 116, 30}, "Editer coups");
  Button10 = new TButton(Calcul, "Button10", {126, 440, 116, 30}, "Stop");
  // These three buttons start hidden and share the area of ListBox5, so showing one covers part of
  // that list.
  Button11 = hidden(new TButton(Calcul, "Button11", {4, 400, 116, 30}, "Button11"));
  Button12 = hidden(new TButton(Calcul, "Button12", {126, 400, 116, 30}, "Button12"));
  Button13 = hidden(new TButton(Calcul, "Button13", {4, 360, 116, 30}, "Button13"));

  Probleme = hidden(new TGroupBox(Probleme0, "Probleme", {4, 4, 248, 470}, "PLACEZ LES PIONS"));
  // The two arrays run in parallel: entry i of one names the button stored through entry i of the
  // other. With a step of 45 the lefts are 6, 51, 96, 141 and 186, and the last button ends at
  // 230, inside the group's 248.
  const char* chooser[] = {"SpeedButton10", "SpeedButton11", "SpeedButton12", "SpeedButton13", "SpeedButton14"};
  TSpeedButton** choosers[] = {&SpeedButton10, &SpeedButton11, &SpeedButton12, &SpeedButton13, &SpeedButton14};
  for (int i = 0; i < 5; ++i) *choosers[i] = new TSpeedButton(Probleme, chooser[i], {6 + 45 * i, 22, 44, 44});
  Piontemoin = new TImage(Probleme, "Piontemoin", {95, 74, 48, 48});
  Piontemoin->SetHint("Indique le type pion sélectionné");
  vider1 = new TButton(Probleme, "vider1", {10, 132, 218, 28}, "Vider le damier");
  remplir1 = new TButton(Probleme, "remplir1", {10, 166, 218, 28}, "Remplir le damier");
  Bas_Haut = new TPanel(Probleme, "Bas_Haut", {10, 210, 218, 28}, "Blancs:Bas->Haut");
  Couleurordi = new TPanel(Probleme, "Couleurordi", {10, 244, 218, 28}, "Ordinateur noir");
  Couleurjoue = new TPanel(Probleme, "Couleurjoue", {10, 278, 218, 28}, "Joueur joue");
  Blancs = new TEdit(Probleme, "Blancs", {10, 326, 218, 24});
  Noirs = new TEdit(Probleme, "Noirs", {10, 356, 218, 24});
  // The two edits display text that the program sets, and the user can't type in them.
  Blancs->ReadOnly = Noirs->ReadOnly = true;
}

// Creates the panels that appear over the board, all hidden. Except for Panel17 at the bottom
// left, they are centred on x = 260: Panel8 is 60 + 400 / 2 and Match_nul 90 + 340 / 2. When
// changing a width, shift the left edge by half the difference to keep that.
void TForm1::build_over_board_panels() {
  Panel8 = hidden(new TPanel(this, "Panel8", {60, 90, 400, 320}));
  Label5 = new TLabel(Panel8, "Label5", {10, 12, 380, 34}, "ARDENIX 3D");
  Label5->SetFont(font(20, true));
  Label5->SetAlignment(taCenter);
  Label6 = new TLabel(Panel8, "Label6", {10, 50, 380, 20}, "Version 6.20L");
  Label6->SetAlignment(taCenter);
  Image1 = new TImage(Panel8, "Image1", {20, 84, 120, 120});
  Label7 = new TLabel(Panel8, "Label7", {150, 84, 240, 40}, "Jeu de dames sur le damier de 64 cases.");
  Label9 = new TLabel(Panel8, "Label9", {150, 128, 240, 40}, "Moteur, damiers 2D et 3D, listes d'ouvertures.");
  Label77 = new TLabel(Panel8, "Label77", {150, 172, 240, 40}, "Merci aux joueurs qui ont testé le programme.");
  BitBtn6 = new TBitBtn(Panel8, "BitBtn6", {160, 272, 80, 30}, "", bkOK);

  // The "3" is only a first value: choose_level writes the chosen level's minutes into this edit.
  Panel9 = hidden(new TPanel(this, "Panel9", {110, 220, 300, 90}));
  N50coupsen = new TLabel(Panel9, "N50coupsen", {10, 16, 110, 22}, "30 coups en : ");
  Nbminutes = new TEdit(Panel9, "Nbminutes", {124, 12, 60, 24}, "3");
  // Labels created without a member have a fixed text here. To change one with the language, it
  // would first need a pointer in the form.
  new TLabel(Panel9, "Label_mn", {190, 16, 40, 22}, "mn");
  BitBtn24 = new TBitBtn(Panel9, "BitBtn24", {40, 50, 100, 30}, "", bkOK);
  BitBtn25 = new TBitBtn(Panel9, "BitBtn25", {160, 50, 100, 30}, "", bkCancel);

  // The headline and the two result lines are created empty, so they must be filled in before the
  // panel is shown.
  fin_de_parties = hidden(new TPanel(this, "fin_de_parties", {70, 170, 380, 160}));
  qui_gagne = new TLabel(fin_de_parties, "qui_gagne", {10, 14, 360, 30});
  qui_gagne->SetFont(font(14, true));
  qui_gagne->SetAlignment(taCenter);
  Resultat_blanc = new TLabel(fin_de_parties, "Resultat_blanc", {10, 54, 360, 20});
  Resultat_noir = new TLabel(fin_de_parties, "Resultat_noir", {10, 78, 360, 20});
  BitBtn13 = new TBitBtn(fin_de_parties, "BitBtn13", {150, 116, 80, 30}, "", bkOK);

  Match_nul = hidden(new TPanel(this, "Match_nul", {90, 190, 340, 120}));
  Label13 = new TLabel(Match_nul, "Label13", {10, 14, 320, 22}, "Ardenix propose le match nul");
  Label13->SetFont(font(11, true));
  Label14 = new TLabel(Match_nul, "Label14", {10, 40, 320, 22}, "Acceptez-vous ?");
  // The two buttons have empty captions; the kind tells accepting the draw from declining it.
  BitBtn14 = new TBitBtn(Match_nul, "BitBtn14", {60, 78, 100, 30}, "", bkOK);
  Annul_nul = new TBitBtn(Match_nul, "Annul_nul", {180, 78, 100, 30}, "", bkCancel);

  Nouveau_joueur = hidden(new TPanel(this, "Nouveau_joueur", {100, 140, 320, 220}));
  new TLabel(Nouveau_joueur, "Label_joueur", {10, 12, 300, 20}, "Nom du nouveau joueur :");
  Joueur = new TEdit(Nouveau_joueur, "Joueur", {10, 34, 300, 24});
  RadioGroup3 = new TGroupBox(Nouveau_joueur, "RadioGroup3", {10, 66, 300, 100}, "Classement de départ");
  K1600 = new TRadioButton(RadioGroup3, "K1600", {12, 20, 200, 22}, "1600 : débutant");
  K1700 = new TRadioButton(RadioGroup3, "K1700", {12, 44, 200, 22}, "1700 : joueur de club");
  K1800 = new TRadioButton(RadioGroup3, "K1800", {12, 68, 200, 22}, "1800 : joueur confirmé");
  // The three ratings share one group box, which makes them exclusive. Checking one here means
  // that a rating is chosen even if the user touches nothing.
  K1800->SetChecked(true);
  BitBtn22 = new TBitBtn(Nouveau_joueur, "BitBtn22", {50, 176, 100, 30}, "", bkOK);
  BitBtn23 = new TBitBtn(Nouveau_joueur, "BitBtn23", {170, 176, 100, 30}, "", bkCancel);

  // The player can be picked from the list or named in the edit under it. Both start empty, so the
  // list needs filling before the panel is shown.
  Efface_j = hidden(new TPanel(this, "Efface_j", {100, 100, 320, 300}));
  new TLabel(Efface_j, "Label_efface", {10, 10, 300, 20}, "Joueur à effacer :");
  ListBox15 = new TListBox(Efface_j, "ListBox15", {10, 32, 300, 180});
  joueur_efface = new TEdit(Efface_j, "joueur_efface", {10, 220, 300, 24});
  BitBtn20 = new TBitBtn(Efface_j, "BitBtn20", {50, 256, 100, 30}, "", bkOK);
  BitBtn21 = new TBitBtn(Efface_j, "BitBtn21", {170, 256, 100, 30}, "", bkCancel);

  Joueurs = hidden(new TPanel(this, "Joueurs", {100, 160, 320, 160}));
  new TLabel(Joueurs, "Label_blancs", {10, 16, 80, 20}, "Blancs :");
  Edit2 = new TEdit(Joueurs, "Edit2", {90, 12, 220, 24});
  new TLabel(Joueurs, "Label_noirs", {10, 52, 80, 20}, "Noirs :");
  Edit3 = new TEdit(Joueurs, "Edit3", {90, 48, 220, 24});
  OKjoueur = new TBitBtn(Joueurs, "OKjoueur", {50, 110, 100, 30}, "", bkOK);
  Cancel_joueurs = new TBitBtn(Joueurs, "Cancel_joueurs", {170, 110, 100, 30}, "", bkCancel);

  Panel2 = hidden(new TPanel(this, "Panel2", {80, 90, 360, 320}));
  new TLabel(Panel2, "Label_import", {10, 8, 340, 20}, "Choisissez la partie :");
  ListBox16 = new TListBox(Panel2, "ListBox16", {10, 30, 340, 236});
  ListeOK = new TBitBtn(Panel2, "ListeOK", {60, 276, 100, 30}, "", bkOK);
  ListeCancel = new TBitBtn(Panel2, "ListeCancel", {200, 276, 100, 30}, "", bkCancel);

  // The panel's own caption is empty because the label inside carries the question.
  Learn = hidden(new TPanel(this, "Learn", {150, 200, 220, 90}, ""));
  new TLabel(Learn, "Label_learn", {10, 10, 200, 22}, "Apprendre ?");
  Learn_yes = new TButton(Learn, "Learn_yes", {20, 46, 80, 30}, "Oui");
  Learn_no = new TButton(Learn, "Learn_no", {120, 46, 80, 30}, "Non");
  // Overlaps the question panel and is created after it, so the waiting notice lies on top if both
  // are visible.
  Patientez = hidden(new TPanel(this, "Patientez", {150, 230, 220, 40}, "Patientez..."));
  Panel17 = hidden(new TPanel(this, "Panel17", {0, 600, 300, 80}));
  ListBox6 = new TListBox(Panel17, "ListBox6", {0, 0, 300, 80});
}

// Builds the dialog with one page for each kind of game. Every page has its own name fields, lists
// and pair of OK and Cancel buttons, so a handler must read the controls of its own page: a name
// typed on one page isn't carried over to another.
void TForm1::build_new_game_dialog() {
  Nouvelle_partie = hidden(new TPageControl(this, "Nouvelle_partie", {40, 50, 440, 400}));
  Entrainement = new TTabSheet(Nouvelle_partie, "Entrainement", "Entraînement");
  Match1 = new TTabSheet(Nouvelle_partie, "Match1", "Match");
  Humain = new TTabSheet(Nouvelle_partie, "Humain", "Humain contre humain");

  Label15 = new TLabel(Entrainement, "Label15", {10, 10, 200, 20}, "Votre nom :");
  Joueur0 = new TEdit(Entrainement, "Joueur0", {10, 32, 200, 24}, "Mister X");
  ListBox8 = new TListBox(Entrainement, "ListBox8", {10, 64, 200, 250});
  // The colour choice sits in its own group box, as does the one on the match page, so choosing on
  // one page leaves the other alone. Both start with the program playing Black.
  Choixcouleur1 = new TGroupBox(Entrainement, "Choixcouleur1", {224, 10, 200, 80}, "Ardenix joue");
  Tovalune_noir = new TRadioButton(Choixcouleur1, "Tovalune_noir", {12, 22, 180, 22}, "Les noirs");
  Tovalune_blanc = new TRadioButton(Choixcouleur1, "Tovalune_blanc", {12, 48, 180, 22}, "Les blancs");
  Tovalune_noir->SetChecked(true);
  BitBtn15 = new TBitBtn(Entrainement, "BitBtn15", {224, 300, 96, 30}, "", bkOK);
  Annule_nouveau = new TBitBtn(Entrainement, "Annule_nouveau", {328, 300, 96, 30}, "", bkCancel);

  Label16 = new TLabel(Match1, "Label16", {10, 10, 200, 20}, "Votre nom :");
  Joueur1 = new TEdit(Match1, "Joueur1", {10, 32, 200, 24}, "Mister X");
  ListBox9 = new TListBox(Match1, "ListBox9", {10, 64, 150, 250});
  Label17 = new TLabel(Match1, "Label17", {164, 44, 80, 18}, "Points");
  // The points list has the same top and height as the list of names beside it, so entry n of one
  // faces entry n of the other. They are separate controls, and whoever fills or sorts one must
  // treat the other alike.
  ListBox14 = new TListBox(Match1, "ListBox14", {164, 64, 56, 250});
  RadioGroup2 = new TGroupBox(Match1, "RadioGroup2", {228, 10, 196, 80}, "Ardenix joue");
  Tovalune_noir1 = new TRadioButton(RadioGroup2, "Tovalune_noir1", {12, 22, 176, 22}, "Les noirs");
  Tovalune_blanc1 = new TRadioButton(RadioGroup2, "Tovalune_blanc1", {12, 48, 176, 22}, "Les blancs");
  Tovalune_noir1->SetChecked(true);
  // The 2050 here is only caption text; changing it doesn't change the rating that the command
  // sets.
  RamenerTovalune = new TButton(Match1, "RamenerTovalune", {228, 100, 196, 30}, "Ardenix à 2050 points");
  BitBtn16 = new TBitBtn(Match1, "BitBtn16", {228, 300, 94, 30}, "", bkOK);
  BitBtn18 = new TBitBtn(Match1, "BitBtn18", {330, 300, 94, 30}, "", bkCancel);

  // White's column and Black's are the same layout shifted by 214: the names go from 10 to 224 and
  // the points from 162 to 376. Move both when changing one. Unlike the other pages, the two name
  // fields start empty.
  Nom_blancs = new TLabel(Humain, "Nom_blancs", {10, 10, 200, 20}, "Blancs");
  Joueur2 = new TEdit(Humain, "Joueur2", {10, 32, 200, 24});
  ListBox10 = new TListBox(Humain, "ListBox10", {10, 64, 150, 220});
  ListBox12 = new TListBox(Humain, "ListBox12", {162, 64, 48, 220});
  Label18 = new TLabel(Humain, "Label18", {162, 44, 48, 18}, "Points");
  Nom_noirs = new TLabel(Humain, "Nom_noirs", {224, 10, 200, 20}, "Noirs");
  Joueur3 = new TEdit(Humain, "Joueur3", {224, 32, 200, 24});
  ListBox11 = new TListBox(Humain, "ListBox11", {224, 64, 150, 220});
  ListBox13 = new TListBox(Humain, "ListBox13", {376, 64, 48, 220});
  Label19 = new TLabel(Humain, "Label19", {376, 44, 48, 18}, "Points");
  BitBtn17 = new TBitBtn(Humain, "BitBtn17", {224, 300, 96, 30}, "", bkOK);
  BitBtn19 = new TBitBtn(Humain, "BitBtn19", {328, 300, 96, 30}, "", bkCancel);
}

void TForm1::build_intro() {
  // Takes the full client size, so it covers everything built before it. Enlarging the window
  // means changing the constants, and this panel then follows.
  Intro = new TPanel(this, "Intro", {0, 0, kClientWidth, kClientHeight});
  Intro->BevelOuter = bvNone;
  // The board buttons stand on a grid with columns at 16, 208, 392 and 568 and rows at 16, 136 and
  // 256. The cell at 568, 256 is left free for the language buttons.
  const struct {
    TSpeedButton** button;
    const char* name;
    int left, top;
    TLabel** label;
    const char *label_name, *caption;
  } boards[] = {
      {&SpeedButton6, "SpeedButton6", 392, 256, &Damier2d, "Damier2d", "Damier 2D"},
      {&SpeedButton7, "SpeedButton7", 16, 16, &Label36, "Label36", "Classique"},
      {&SpeedButton8, "SpeedButton8", 16, 136, &Label37, "Label37", "Nuit"},
      {&SpeedButton9, "SpeedButton9", 568, 136, &Label38, "Label38", "Luxe"},
      {&SpeedButton15, "SpeedButton15", 568, 16, &Label67, "Label67", "Copacabana"},
      {&SpeedButton16, "SpeedButton16", 392, 136, &Label68, "Label68", "Ipanema"},
      {&SpeedButton17, "SpeedButton17", 208, 136, &Label71, "Label71", "Inferno"},
      {&SpeedButton18, "SpeedButton18", 16, 256, &Label72, "Label72", "Grand luxe"},
      {&SpeedButton19, "SpeedButton19", 208, 256, &Label73, "Label73", "Salvador da Bahia"},
  };
  // The label starts 99 below the button's top, 2 under its lower edge, and ends at 116, which
  // leaves 4 before the next row at 120. Button and label take the same caption from the table.
  for (const auto& b : boards) {
    *b.button = new TSpeedButton(Intro, b.name, {b.left, b.top, 137, 97}, b.caption);
    *b.label = new TLabel(Intro, b.label_name, {b.left, b.top + 99, 137, 17}, b.caption);
    (*b.label)->SetAlignment(taCenter);
  }
  const struct {
    TButton** button;
    const char *name, *caption;
  } languages[] = {{&Button5, "Button5", "Français"}, {&Button6, "Button6", "English"},
                   {&Button7, "Button7", "Nederlands"}, {&Button8, "Button8", "Portugues"},
                   {&Button2, "Button2", "Español"},   {&Button1A, "Button1A", "Italiano"}};
  // Six buttons of height 17 at steps of 16 take 5 * 16 + 17 = 97, exactly the height of one board
  // button. The stack therefore fills the free cell from 256 to 353, and a seventh language would
  // reach below the row.
  int y = 256;
  for (const auto& l : languages) {
    *l.button = new TButton(Intro, l.name, {568, y, 137, 17}, l.caption);
    (*l.button)->SetFont(font(7));
    // One less than the button height, so neighbouring borders overlap by a pixel.
    y += 16;
  }
  Label3 = new TLabel(Intro, "Label3", {730, 16, 310, 44}, "ARDENIX 3D");
  Label3->SetFont(font(24, true));
  Label3->SetAlignment(taCenter);
  Label4 = new TLabel(Intro, "Label4", {730, 64, 310, 20}, "Version 6.20L");
  Label4->SetAlignment(taCenter);
  Label74 = new TLabel(Intro, "Label74", {730, 100, 310, 60},
                       "Un jeu de dames sur 64 cases : entraînement, matchs classés, analyse.");
  Label76 = new TLabel(Intro, "Label76", {730, 164, 310, 60},
                       "Choisissez un damier pour commencer la partie.");
  Label10 = new TLabel(Intro, "Label10", {730, 228, 310, 60},
                       "Les listes d'ouvertures et les paramètres se modifient depuis le menu.");
  // A row of 58 dashes serves as the dividing line. It starts at 380, under the last board labels,
  // which end at 372.
  Label11 = new TLabel(Intro, "Label11", {16, 380, 968, 22}, std::string(58, '-'));
  Label11->SetFont(font(12));
  Label11->SetAlignment(taCenter);
  // The lines are read as one text from top to bottom, so the row order matters. Each keeps its
  // own label member, which lets a language change replace them one by one.
  const struct {
    TLabel** label;
    const char *name, *caption;
  } hints[] = {
      {&Label8, "Label8", "Si l'image déborde de l'écran, votre écran n'est pas réglé en Super VGA (800x600)"},
      {&Label25, "Label25", "Pour changer, vous devez aller dans :"},
      {&Label21, "Label21", "'Panneau de configuration', 'Affichage', 'Paramètres', 'Zone d'écran'."},
      {&Label22, "Label22",
       "Si les textes débordent de leurs cadres, vous n'êtes pas en 'Windows Standard' (ou 'Petites polices')."},
      {&Label23, "Label23", "Vous devez aller dans :"},
      {&Label24, "Label24", "'Panneau de configuration', 'Affichage', 'Paramètres', 'Avancé'."},
  };
  // The variable still holds 352 from the language buttons and has to be set again. From 412 in
  // steps of 24, the sixth line starts at 532 and ends at 552, well inside the window.
  y = 412;
  for (const auto& h : hints) {
    *h.label = new TLabel(Intro, h.name, {16, y, 968, 20}, h.caption);
    y += 24;
  }
}
