/*
 * Holds the wording of the dialogs and of the message-box buttons as one row per language, and
 * hands out a row by language number. The strings are matched to the fields of DialogTexts by
 * position, so a string added or moved must change alike in the five filled rows. The French row
 * is left empty and takes the defaults of DialogTexts. The button texts are picked from the same
 * row, so boxes and dialogs agree on their words.
 */
#include "dialog_texts.h"

#include <cassert>

namespace lang {
namespace {

// French, English, Dutch, Portuguese, Spanish, Italian.
const DialogTexts kTexts[kLanguageCount] = {
    {},  // the window layer's own texts are the French ones
    {"Open", "Save as", "Print", "Print on the default printer?", "Print on the printer \"%s\"?", "Print", "OK",
     "Cancel", "Yes", "No", "Close", "Show:", "Favorites", "Add to favorites", "Manage favorites",
     "File systems", "File name:", "Preview", "Hidden files", "New folder?", "Create a new folder.",
     "All files (*)", "Custom filter", "Please choose an existing file!", "Save"},
    {"Openen", "Opslaan als", "Afdrukken", "Afdrukken op de standaardprinter?", "Afdrukken op de printer \"%s\"?",
     "Afdrukken", "OK", "Annuleren", "Ja", "Nee", "Sluiten", "Tonen:", "Favorieten", "Aan favorieten toevoegen",
     "Favorieten beheren", "Bestandssystemen", "Bestand:", "Voorbeeld", "Verborgen", "Nieuwe map?",
     "Een nieuwe map maken.", "Alle bestanden (*)", "Eigen filter", "Kies een bestaand bestand!", "Opslaan"},
    {"Abrir", "Salvar como", "Imprimir", "Imprimir na impressora padrão?", "Imprimir na impressora \"%s\"?",
     "Imprimir", "OK", "Cancelar", "Sim", "Não", "Fechar", "Mostrar:", "Favoritos", "Adicionar aos favoritos",
     "Organizar favoritos", "Sistemas de arquivos", "Arquivo:", "Prévia", "Arquivos ocultos",
     "Nova pasta?", "Criar uma nova pasta.", "Todos os arquivos (*)", "Filtro personalizado",
     "Escolha um arquivo existente!", "Salvar"},
    {"Abrir", "Guardar como", "Imprimir", "¿Imprimir en la impresora predeterminada?", "¿Imprimir en la impresora «%s»?",
     "Imprimir", "Aceptar", "Cancelar", "Sí", "No", "Cerrar", "Mostrar:", "Favoritos", "Añadir a favoritos",
     "Organizar favoritos", "Sistemas de archivos", "Archivo:", "Vista", "Archivos ocultos",
     "¿Nueva carpeta?", "Crear una carpeta nueva.", "Todos los archivos (*)", "Filtro personalizado",
     "¡Elija un archivo existente!", "Guardar"},
    {"Apri", "Salva con nome", "Stampa", "Stampare sulla stampante predefinita?", "Stampare sulla stampante «%s»?",
     "Stampa", "OK", "Annulla", "Sì", "No", "Chiudi", "Mostra:", "Preferiti", "Aggiungi ai preferiti",
     "Gestisci preferiti", "File system", "Nome file:", "Anteprima", "File nascosti", "Nuova cartella?",
     "Crea una nuova cartella.", "Tutti i file (*)", "Filtro personalizzato", "Scegli un file esistente!",
     "Salva"},
};

}  // namespace

// The reference points into a constant table and stays valid while the program runs. The range is
// checked only where asserts are compiled in, so callers must keep language within 0 to 5.
const DialogTexts& dialog_texts(int language) {
  assert(language >= 0 && language < kLanguageCount);
  return kTexts[language];
}

// Language 4, for example, gives "Aceptar", "Cancelar", "Sí" and "No".
MessageButtonTexts message_button_texts(int language) {
  const DialogTexts& t = dialog_texts(language);
  return {t.ok, t.cancel, t.yes, t.no};
}

}  // namespace lang
