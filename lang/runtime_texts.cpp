#include "runtime_texts.h"

#include <cassert>

namespace lang {
namespace {

// French, English, Dutch, Portuguese, Spanish, Italian.
constexpr const char* kTexts[int(Text::Count)][kLanguageCount] = {
    {"Entraînement", "Training", "Training", "Treino", "Entrenamiento", "Allenamento"},
    {"Blancs:Bas->Haut", "White:Down->Up", "Wit:Beneden->Boven", "Br.:Embaixo->Acima", "Bl.:Abajo->Arriba",
     "Bianco:Giù->Su"},
    {"Blancs:Haut->Bas", "White:Up->Down", "Wit:Boven->Beneden", "Br.:Acima->Embaixo", "Bl.:Arriba->Abajo",
     "Bianco:Su->Giù"},
    {"Ordinateur blanc", "Computer white", "Computer wit", "Computador brancas", "Ordenador blancas",
     "Calcolatore blanco"},
    {"Ordinateur noir", "Computer black", "Computer zwart", "Computador pretas", "Ordenador negras",
     "Calcolatore nero"},
    {"Joueur joue", "Player's turn", "Speler aan zet", "Jogador joga", "Jugador juegue", "Tocca al giocatore"},
    {"Ordinateur joue", "Computer's turn", "Computer aan zet", "Computador joga", "Ordenador juegue",
     "Tocca al calcolatore"},
};

}  // namespace

const char* text(Text key, int language) {
  assert(key != Text::Count && language >= 0 && language < kLanguageCount);
  return kTexts[int(key)][language];
}

}  // namespace lang
