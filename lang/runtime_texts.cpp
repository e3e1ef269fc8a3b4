/*
 * Holds the run-time messages in a two-dimensional table, with one row for each Text key and one
 * column for each language, and hands them out by direct indexing. text() returns the stored
 * string as it is, including a "%s" where the message names a file. text_with() builds on it and
 * puts the name into that place in a copy. The row order has to follow the Text enum and the
 * column order the Language enum, since nothing but position ties a string to its key.
 */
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
    {"Le fichier %s est absent ou illisible.", "The file %s is missing or unreadable.",
     "Het bestand %s ontbreekt of is onleesbaar.", "O arquivo %s está ausente ou ilegível.",
     "El archivo %s falta o no se puede leer.", "Il file %s manca o è illeggibile."},
    {"Le fichier %s n'a pas pu être écrit ; il reste tel qu'il était.",
     "The file %s could not be written; it stays as it was.",
     "Het bestand %s kon niet worden geschreven; het blijft zoals het was.",
     "O arquivo %s não pôde ser gravado; ele continua como estava.",
     "No se pudo escribir el archivo %s; queda como estaba.",
     "Non è stato possibile scrivere il file %s; resta com'era."},
    {"Liste d'ouvertures introuvable : %s", "Opening list not found: %s", "Openingslijst niet gevonden: %s",
     "Lista de aberturas não encontrada: %s", "Lista de aperturas no encontrada: %s",
     "Lista di aperture non trovata: %s"},
    {"Impossible d'enregistrer %s", "Cannot save %s", "Kan %s niet opslaan", "Impossível salvar %s",
     "No se puede guardar %s", "Impossibile salvare %s"},
    {"Choisissez un fichier d'ouvertures (*.ovv) : %s", "Choose an opening file (*.ovv): %s",
     "Kies een openingsbestand (*.ovv): %s", "Escolha um arquivo de aberturas (*.ovv): %s",
     "Elija un archivo de aperturas (*.ovv): %s", "Scegli un file di aperture (*.ovv): %s"},
    {"Le fichier %s est introuvable.", "The file %s cannot be found.", "Het bestand %s is niet gevonden.",
     "O arquivo %s não foi encontrado.", "No se encuentra el archivo %s.", "Il file %s non è stato trovato."},
    {"Impossible d'écrire le fichier \"%s\".", "Cannot write the file \"%s\".",
     "Kan het bestand \"%s\" niet schrijven.", "Impossível gravar o arquivo \"%s\".",
     "No se puede escribir el archivo \"%s\".", "Impossibile scrivere il file \"%s\"."},
};

}  // namespace

// The pointer leads to a string literal, so it stays valid for the whole run and must not be freed
// or written to. For the file messages it still contains the "%s", so these go through text_with()
// before they are shown.
const char* text(Text key, int language) {
  // Text::Count is the number of rows and not a message, hence its exclusion. The check exists
  // only in builds without NDEBUG; elsewhere a bad key or language would read outside the table.
  assert(key != Text::Count && language >= 0 && language < kLanguageCount);
  // The key is a scoped enum, which does not convert to an index by itself. A key inserted in the
  // middle of the enum shifts the rows after it, so its six texts must be inserted at the same
  // place in the table.
  return kTexts[int(key)][language];
}

// For example, OpeningListMissing in English with the name "club.ovv" gives "Opening list not
// found: club.ovv". The result is an independent string that the caller owns.
std::string text_with(Text key, int language, const std::string& name) {
  std::string t = text(key, language);
  // Replaces the first "%s" and does not look at the text again, so a file name that itself
  // contains "%s" or another percent sign comes out unchanged. A message without the mark is
  // returned as it stands and the name is dropped. The 2 is the length of "%s"; translations may
  // put the mark anywhere in the sentence, but need to keep it.
  if (const size_t at = t.find("%s"); at != std::string::npos) t.replace(at, 2, name);
  return t;
}

}  // namespace lang
