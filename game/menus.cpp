// The menu bar: every item with its name, place, French caption and shortcut, in menu order.
// The items belong to their features, which set their handlers.
#include "main_window.h"

// Each top entry is stored in its member before the lines below pass it on as a parent, so
// creation has to run parent first, then children from top to bottom. Other code reaches the items
// through these members: Play::clic1, for instance, reads Jeuenaveugle1 and Humaincontrehumain1,
// so this must have run before a click is handled.
void TForm1::build_menus() {
  TMenuItem& root = CreateMenu().Root();
  // The key defaults to 0, so an item without a shortcut leaves it out; the returned pointer may
  // itself serve as parent of a submenu.
  auto item = [](TMenuItem* parent, const char* name, const char* caption, TShortCut key = 0) {
    return new TMenuItem(parent, name, caption, key);
  };
  // The name is empty and the pointer is dropped, so no member is left through which to change a
  // separator later.
  auto separator = [](TMenuItem* parent) { new TMenuItem(parent, "", "-"); };

  Fichier1 = hidden(item(&root, "Fichier1", "Fichier"));
  // The Ctrl letters of this menu are all different: n, h, c, o, s, l, i, f, t, p, e. A new
  // shortcut has to avoid them, as well as F1 to F4 and Ctrl with F1 or F2, used further down.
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
  Ouvrirunfichiertexte1->SetEnabled(false);
  Crerunfichiertexte1->SetEnabled(false);

  Edition1 = hidden(item(&root, "Edition1", "Edition"));
  Reprendrecoups1 = item(Edition1, "Reprendrecoups1", "Reprendre coups", vkF(1));
  Avancercoups1 = item(Edition1, "Avancercoups1", "Avancer coups", vkF(2));
  // scCtrl is combined with the key by OR: F1 takes back moves and Ctrl+F1 returns to the
  // beginning, while F2 and Ctrl+F2 do the same in the other direction.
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
  Damier3D9 = hidden(item(Affichage1, "Damier3D9", "Nature morte à la règle du jeu"));
  separator(Affichage1);
  Inverserdamier1 = item(Affichage1, "Inverserdamier1", "Inverser damier", vkF(3));
  // The classic board is the starting choice. No grouping is set up here, so code that checks
  // another board must see to it that this mark goes.
  Damier3D1->SetChecked(true);
  Damier2D1->SetChecked(false);  // the board items show their marks

  Joueurs1 = hidden(item(&root, "Joueurs1", "Joueurs"));
  Match21 = item(Joueurs1, "Match21", "Nouveau joueur");
  Effacerunjoueur1 = item(Joueurs1, "Effacerunjoueur1", "Effacer un joueur");
  Inverserlesjoueurs1 = item(Joueurs1, "Inverserlesjoueurs1", "Inverser les joueurs", vkF(4));
  Changerlesnoms1 = item(Joueurs1, "Changerlesnoms1", "Changer les noms");

  Niveau1 = hidden(item(&root, "Niveau1", "Niveau"));
  // Go by the numbers in the captions: level 0 is Dbutant1, although the word Débutant is the
  // caption of Niveau01.
  Dbutant1 = item(Niveau1, "Dbutant1", "0 : Néophyte");
  Niveau01 = item(Niveau1, "Niveau01", "1 : Débutant");
  Niveau02 = item(Niveau1, "Niveau02", "2 : Amateur");
  Niveau03 = item(Niveau1, "Niveau03", "3 : Promotion");
  Niveau04 = item(Niveau1, "Niveau04", "4 : Honneur");
  Niveau05 = item(Niveau1, "Niveau05", "5 : Excellence");
  Niveau06 = item(Niveau1, "Niveau06", "6 : Maître");
  Niveau07 = item(Niveau1, "Niveau07", "7 : Grand Maître");
  Niveau081 = item(Niveau1, "Niveau081", "8 : Grand Maître International");
  // An entry of the level menu and also the parent of the eight items below, so the loop gives it
  // no mark of its own.
  XSpecial1 = item(Niveau1, "XSpecial1", "X : Spécial");
  N150coupsen3mn1 = item(XSpecial1, "N150coupsen3mn1", "1 : 30 coups en 3 mn");
  N250coupsen5mn1 = item(XSpecial1, "N250coupsen5mn1", "2 : 30 coups en 5 mn");
  N350coupsen10mn1 = item(XSpecial1, "N350coupsen10mn1", "3 : 30 coups en 10 mn");
  N450coupsen30mn1 = item(XSpecial1, "N450coupsen30mn1", "4 : 30 coups en 30 mn");
  N550coupsen1h1 = item(XSpecial1, "N550coupsen1h1", "5 : 30 coups en 1 h");
  N650coupsen2h1 = item(XSpecial1, "N650coupsen2h1", "6 : 30 coups en 2 h");
  N7longlong1 = item(XSpecial1, "N7longlong1", "7 : long, long");
  N8Autre1 = item(XSpecial1, "N8Autre1", "Autre");
  // All seventeen selectable levels end unchecked, so the level in force is left for other code to
  // mark. The order of the two calls matters: reversed, every level would start checked.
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
  Bibliothquesactives1->SetChecked(true);
  Sauverlesparamtres1->SetEnabled(false);

  Analyse2 = hidden(item(&root, "Analyse2", "Analyse"));
  Dbuteruneanalyse1 = item(Analyse2, "Dbuteruneanalyse1", "Débuter une analyse");
  Arrtercettephase1 = item(Analyse2, "Arrtercettephase1", "Arrêter cette phase");
  Terminerlanalyse1 = item(Analyse2, "Terminerlanalyse1", "Terminer l'analyse");
  // Until an analysis runs, only the item that starts one is left as created; these two need
  // SetEnabled(true) before they can be used.
  Arrtercettephase1->SetEnabled(false);
  Terminerlanalyse1->SetEnabled(false);

  Apprentissage1 = hidden(item(&root, "Apprentissage1", "Apprentissage"));
  Lancerunesession1 = item(Apprentissage1, "Lancerunesession1", "Lancer une session");
  Arrterlasession1 = item(Apprentissage1, "Arrterlasession1", "Arrêter la session");
  Chargerdesleons1 = item(Apprentissage1, "Chargerdesleons1", "Charger des leçons");
  Arrterlasession1->SetEnabled(false);

  Options1 = hidden(item(&root, "Options1", "Options"));
  Numroterlescase1 = item(Options1, "Numroterlescase1", "Numéroter les cases");
  Alphabeticalnumber1 = item(Options1, "Alphabeticalnumber1", "Notation alphanumérique");
  separator(Options1);
  Pause1 = item(Options1, "Pause1", "Arrêt du calcul");
  // Play::clic1 clears the mark of this item when a click on the board restarts the stopped timer;
  // Pause1 gets no mark here.
  Pause2 = item(Options1, "Pause2", "Pause");
  Horlogeszro1 = item(Options1, "Horlogeszro1", "Horloges à zéro");
  separator(Options1);
  Rflexionsurtempsadverse1 = item(Options1, "Rflexionsurtempsadverse1", "Réflexion sur temps adverse");
  // Play::clic reads this mark: without it, a click made while the computer is to move is dropped
  // and stops no search.
  Arretrflexionparclicsouris1 =
      item(Options1, "Arretrflexionparclicsouris1", "Arret réflexion par clic souris");
  Indicationdesmouvements1 = item(Options1, "Indicationdesmouvements1", "Indication des mouvements");
  Dcomposerlesprises1 = item(Options1, "Dcomposerlesprises1", "Décomposer les prises");
  Jeuenaveugle1 = item(Options1, "Jeuenaveugle1", "Jeu en aveugle");
  // In spite of its name this is only the parent of the sound submenu; the mark for the beep is on
  // Bipchaquecoup2.
  Bipchaquecoup1 = item(Options1, "Bipchaquecoup1", "Sons");
  Bipchaquecoup2 = item(Bipchaquecoup1, "Bipchaquecoup2", "Bip à chaque coup");
  Commentaires1 = item(Bipchaquecoup1, "Commentaires1", "Autres");
  Tailledestablesdetransposition1 =
      item(Options1, "Tailledestablesdetransposition1", "Taille des tables de transposition");
  N0Mo1 = item(Tailledestablesdetransposition1, "N0Mo1", "0 Mo");
  N07Mo1 = item(Tailledestablesdetransposition1, "N07Mo1", "0,7 Mo");
  // Easily confused: N15Mo1 is the entry for 1,5 Mo and N15Mo2 the one for 15 Mo.
  N15Mo1 = item(Tailledestablesdetransposition1, "N15Mo1", "1,5Mo");
  N3Mo1 = item(Tailledestablesdetransposition1, "N3Mo1", "3Mo");
  N5Mo1 = item(Tailledestablesdetransposition1, "N5Mo1", "5Mo");
  N10Mo1 = item(Tailledestablesdetransposition1, "N10Mo1", "10Mo");
  N15Mo2 = item(Tailledestablesdetransposition1, "N15Mo2", "15Mo");
  N30Mo1 = item(Tailledestablesdetransposition1, "N30Mo1", "25Mo");
  for (TMenuItem* m : {Numroterlescase1, Pause2, Jeuenaveugle1}) {
    m->SetChecked(true);
    m->SetChecked(false);
  }
  // These start switched on. For Dcomposerlesprises1 this means that a capture with several
  // landings is shown step by step; N15Mo1 is the starting entry among the table sizes.
  for (TMenuItem* m : {Rflexionsurtempsadverse1, Arretrflexionparclicsouris1, Indicationdesmouvements1,
                       Dcomposerlesprises1, Bipchaquecoup2, Commentaires1, N15Mo1})
    m->SetChecked(true);

  // The only top menu not passed through hidden(); the nine before it are.
  Aide1 = item(&root, "Aide1", "Aide");
  Guide1 = item(Aide1, "Guide1", "Documentation");
  Rgles1 = item(Aide1, "Rgles1", "Règles");
  // The caption says the same word in several languages, so a player who cannot read the other
  // captions can still find it.
  Langue1 = item(Aide1, "Langue1", "Idioma/Langue/Language/Taal");
  Portugues1 = item(Langue1, "Portugues1", "Portugues");
  Franais1 = item(Langue1, "Franais1", "Français");
  English1 = item(Langue1, "English1", "English");
  Nederlands1 = item(Langue1, "Nederlands1", "Nederlands");
  Espanol1 = item(Langue1, "Espanol1", "Español");
  Italiano1 = item(Langue1, "Italiano1", "Italiano");
  // Runs after the six items are assigned, so that their members already point to them. None ends
  // up checked; the language in use is left for other code to mark.
  for (TMenuItem* m : language_items()) {
    m->SetChecked(true);
    m->SetChecked(false);
  }
  separator(Aide1);
  Apropos1 = item(Aide1, "Apropos1", "A propos...");
}
