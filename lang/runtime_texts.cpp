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
    {"Nom du nouveau joueur :", "New player's name:", "Naam van de nieuwe speler:", "Nome do novo jogador:",
     "Nombre del nuevo jugador:", "Nome del nuovo giocatore:"},
    {"Joueur à effacer :", "Player to delete:", "Te verwijderen speler:", "Jogador a apagar:",
     "Jugador a borrar:", "Giocatore da cancellare:"},
    {"Blancs :", "White:", "Wit:", "Brancas:", "Blancas:", "Bianco:"},
    {"Noirs :", "Black:", "Zwart:", "Pretas:", "Negras:", "Nero:"},
    {"Coups : ", "Moves: ", "Zetten: ", "Lances: ", "Jugadas: ", "Mosse: "},
    {"Impression impossible : aucun système d'impression n'est installé (commande lp).",
     "Cannot print: no printing system is installed (command lp).",
     "Afdrukken niet mogelijk: er is geen afdruksysteem geïnstalleerd (opdracht lp).",
     "Impossível imprimir: nenhum sistema de impressão está instalado (comando lp).",
     "No se puede imprimir: no hay ningún sistema de impresión instalado (orden lp).",
     "Impossibile stampare: nessun sistema di stampa installato (comando lp)."},
    {"Impression impossible : le système d'impression a refusé le travail.",
     "Cannot print: the printing system refused the job.",
     "Afdrukken niet mogelijk: het afdruksysteem heeft de opdracht geweigerd.",
     "Impossível imprimir: o sistema de impressão recusou o trabalho.",
     "No se puede imprimir: el sistema de impresión rechazó el trabajo.",
     "Impossibile stampare: il sistema di stampa ha rifiutato il lavoro."},
    {"Erreur", "Error", "Fout", "Erro", "Error", "Errore"},
};

}  // namespace

const char* text(Text key, int language) {
  assert(key != Text::Count && language >= 0 && language < kLanguageCount);
  return kTexts[int(key)][language];
}

}  // namespace lang
