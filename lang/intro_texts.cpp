/*
 * Serves constant texts and help file names by language number, with no state that changes at run
 * time. The table has one row for each language, in the order of the enum in runtime_texts.h, so
 * the language number is used directly as the row index. The two help file functions use a switch
 * with a default instead, which lets them accept numbers that intro_texts() must not be given,
 * such as -1. Everything returned points to static storage, so callers may keep it and have
 * nothing to free.
 */
#include "intro_texts.h"

#include <cassert>

#include "runtime_texts.h"

namespace {

// A macro rather than a constant, so that sizeof in the check below and the French and English
// rows work on the same literal. It is undefined again after the table.
#define DASHES "----------------------------------------------------------"
// sizeof counts the terminating null, so 59 means 58 dashes. Changing the length of the rule means
// changing this number too.
static_assert(sizeof(DASHES) == 59);

// Rows and members are matched by position alone: row 0 is French, row 5 Italian, and inside a row
// the strings follow the member order of IntroTexts. Too many strings in a group do not compile,
// but a missing one silently becomes a null pointer. A missing comma is just as quiet, because
// adjacent literals join into one; the Italian fourth hint uses this on purpose to split a long
// text over two source lines. A new language needs its row at the place of its enum value.
constexpr IntroTexts texts[lang::kLanguageCount] = {
    {"Ardenix 3D, le jeu",
     "Damier 2D",
     {"Classique", "Nuit", "Luxe", "Grand luxe"},
     {"Si l'image déborde de l'écran, votre écran n'est pas réglé en Super VGA (800x600)",
      "Pour changer, vous devez aller dans :",
      "'Panneau de configuration', 'Affichage', 'Paramètres', 'Zone d'écran'.",
      "Si les textes débordent de leurs cadres, vous n'êtes pas en 'Windows Standard' (ou 'Petites polices').",
      "Vous devez aller dans :", "'Panneau de configuration', 'Affichage', 'Paramètres', 'Avancé'."},
     {"Un jeu de dames sur 64 cases : entraînement, matchs classés, analyse.",
      "Choisissez un damier pour commencer la partie.",
      "Les listes d'ouvertures et les paramètres se modifient depuis le menu."},
     DASHES},
    {"Ardenix 3D, the game",
     "2D board",
     {"Classic", "Night", "DeLuxe", "DeLuxe++"},
     {"If picture is larger than screen, you are not in Super VGA (800x600)", "To change, you must go in :",
      "'Configuration Pannel', 'Video', 'Parameters', 'Screen zone'.",
      "If texts are larger than screen, you are not in 'Windows Standard' (or 'Small polices').",
      "You must go in :", "'Configuration Pannel', 'Video', 'Parameters', 'Advanced'."},
     {"Draughts on 64 squares: training games, rated matches, analysis.", "Choose a board to start the game.",
      "Opening lists and parameters are edited from the menu."},
     DASHES},
    {"Ardenix 3D, the game",
     "2D bord",
     {"Classic", "Night", "DeLuxe", "DeLuxe++"},
     {"If picture is larger than screen, you are not in Super VGA (800x600)", "To change, you must go in :",
      "'Configuration Pannel', 'Video', 'Parameters', 'Screen zone'.",
      "If texts are larger than screen, you are not in 'Windows Standard' (or 'Small polices').",
      "You must go in :", "'Configuration Pannel', 'Video', 'Parameters', 'Advanced'."},
     {"Dammen op 64 velden: trainingspartijen, wedstrijden met rating, analyse.",
      "Kies een bord om het spel te beginnen.", "Openingslijsten en parameters wijzigt u via het menu."},
     "Nederlandse teksten: met dank aan de spelers die ze hebben nagelezen"},
    {"Ardenix 3D, o jogo",
     "Tabuleiro 2D",
     {"Clássico", "Noite", "Luxo", "Luxo++"},
     {"Se a imagem for maior que a tela, sua tela não está configurada para Super VGA (800x600)",
      "Para mudar você deve ir em:", "'Painel de controle', 'Vídeo', 'Configurações', 'Área de trabalho'.",
      "Se os textos saírem fora de seu espaço, você não está usando 'Fonte pequena'",
      "Para mudar você deve ir em:",
      "'Painel de controle', 'Vídeo', 'Configurações', 'Avançadas', 'Tamano da fonte'."},
     {"Damas em 64 casas: treino, partidas valendo pontos, análise.", "Escolha um tabuleiro para começar a partida.",
      "As listas de aberturas e os parâmetros se modificam pelo menu."},
     "Textos em português: obrigado aos jogadores que os revisaram"},
    {"Ardenix 3D, el juego",
     "Tablero 2D",
     {"Clásico", "Noche", "Lujo", "Gran lujo"},
     {"Si la imagen desborda la pantalla, su configuración no es para Super VGA (800x600)", "Para cambiar, debe ir a :",
      "'Panel de configuración', 'Tableros', 'Parámetros', 'Pantalla'.",
      "Si los textos desbordan sus paneles, usted no está en 'Windows Standard' (o 'Petites polices').",
      "Debe ir a :", "'Panel de control','Pantalla', 'Configuración', 'Area de pantalla'"},
     {"Damas en 64 casillas: entrenamiento, partidas puntuadas, análisis.", "Elija un tablero para empezar la partida.",
      "Las listas de aperturas y los parámetros se modifican desde el menú."},
     "Textos en español: gracias a los jugadores que los revisaron"},
    {"Ardenix 3D, il gioco",
     "2D bord",
     {"Classico", "Notte", "DeLuxe", "DeLuxe++"},
     {"Se le immagini sono più larghe dello schermo, questo vuol dire che non sei in modalità Super VGA (800x600)",
      "Per cambiare :", "'Start', 'Umpostazioni', 'Pannello di controllo', 'Schermo', 'Impostazioni'.",
      "Se il testo è piu' largo dello schermo, ciò significa che non sei in modalità 'Windows standard' (o "
      "'caratteri piccoli').",
      "Per configurare, andare in :", "'Pannello di controllo', 'schermo', 'Impostazioni', 'Proprietà avanzate'."},
     {"Dama su 64 caselle: allenamento, partite valide per il punteggio, analisi.",
      "Scegli una damiera per iniziare la partita.", "Le liste di aperture e i parametri si modificano dal menu."},
     "Testi in italiano: grazie ai giocatori che li hanno riletti"},
};

#undef DASHES

}  // namespace

// Returns a reference into the constant table, so nothing is copied and the result stays valid for
// the whole run.
const IntroTexts& intro_texts(int language) {
  // The index must be checked by the caller in builds with NDEBUG, where this assert vanishes. The
  // value -1 for "none checked", which the help file functions take, is outside the range here.
  assert(language >= 0 && language < lang::kLanguageCount);
  return texts[language];
}

// Spanish (4) gives "Ardenix_es.hlp", while Dutch (2), Italian (5) and -1 all reach the default
// and get the English guide. The result is a bare file name, without a folder.
const char* guide_help_file(int checked_language) {
  switch (checked_language) {
    case lang::kFrench: return "Ardenix.hlp";
    case lang::kPortuguese: return "Ardenix_p.hlp";
    case lang::kSpanish: return "Ardenix_es.hlp";
    default: return "Ardenix_e.hlp";  // English, and Dutch and Italian, which have no guide of their own
  }
}

// The fallback is wider than for the guide: Spanish has its own guide but takes the English rules,
// as do Dutch, Italian and -1. The two switches are therefore not interchangeable, and a language
// gaining a rules file needs a case here.
const char* rules_help_file(int checked_language) {
  switch (checked_language) {
    case lang::kFrench: return "RArdenix_f.hlp";
    case lang::kPortuguese: return "RArdenix_p.hlp";
    default: return "RArdenix_e.hlp";
  }
}
