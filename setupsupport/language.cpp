/*
 * Supplies button captions and labels in seven languages from one constant table. A lookup scans
 * the rows for a base id and picks the column of the language index; an empty column gives way to
 * column 0. The index in force sits in one optional shared by the getter, the setter and the
 * reset. Unless a caller has set it earlier, first use fills it from the WIN.INI country code, and
 * it then stays until set again or reset.
 */
#include "setupsupport/language.h"

#include <array>
#include <optional>
#include <string_view>

#include "setupsupport/profile_access.h"

namespace setupsupport {

namespace {

// The base is matched exactly, so an id between two rows, such as 14013, finds nothing.
struct LanguageRow {
  int base;
  // The array position is the language index, so the order must follow LanguageIndex. Some
  // literals are split because a hex escape swallows every hex digit after it: "\xF1adir" would
  // take the a and d into the escape.
  std::array<std::string_view, kLanguageCount> texts;
};

// Windows-1252 texts; an empty text falls back to index 0.
constexpr LanguageRow kTexts[] = {
    {14000, {"&Ok", "&Ok", "&Ok", "&Ok", "&Ok", "&Ok", "&Ok"}},
    {14010,
     {"&Cancel", "&Cancel", "&Annuler", "&Abbrechen", "&Cancella", "&Cancelar", "A&nnuleren"}},
    {14020, {"E&xit", "E&xit", "&Sortir", "&Abbruch", "&Annulla", "&Salir", "&Afsluiten"}},
    {14030, {"&Quit", "&Quit", "&Quitter", "&Schliessen", "&Termina", "&Salir", "Afsluiten"}},
    {14040,
     {"&About", "&About", "&A Propos de", "&Info", "&Informazioni su", "&Acerca de", "&Info"}},
    {14050,
     {"&Retry", "&Retry", "&R\xE9-essayer", "&Wiederholen", "&Riprova", "&Reintentar", "Nogmaals"}},
    {14060, {"&Ignore", "&Ignore", "&Ignorer", "&Ignorieren ", "&Ignora", "&Ignorar", "Negeren"}},
    {14070,
     {"&Install", "&Install", "&Installer", "&Installieren", "&Installa", "&Instalar",
      "&Installeer"}},
    {14080,
     {"&De-Install", "&De-Install", "&D\xE9sinstaller", "&De-Installieren", "&De-Installa",
      "&Desinstalar", "&De-installeer"}},
    {14090,
     {"&Continue", "&Continue", "&Continuer", "&Weiter", "&Continua", "&Continuar", "&Doorgaan"}},
    {14100,
     {"Source File", "Source File", "Fichier Source", "Quell-Datei", "File Sorgente",
      "Fichero Origen", "Bron Bestand"}},
    {14110,
     {"Destination File", "Destination File", "Fichier cible", "Ziel-Datei", "File Destinazione",
      "Fichero Destino", "Doel Bestand"}},
    {14120,
     {"&Add", "&Add", "&Ajouter", "&Hinzuf\xFCgen", "&Aggiunge",
      "&A\xF1"
      "adir",
      "&Toevoegen"}},
    {14130,
     {"&Modify", "&Modify", "&Modifier", "&Bearbeiten", "&Modifica", "&Modificar", "&Wijzigen"}},
    {14140,
     {"&Update", "&Update", "&Enregistrer", "&Aktualisieren", "&Aggiorna", "&Actualizar",
      "&Bijwerken"}},
    {14150,
     {"&Delete", "&Delete", "&D\xE9truire", "&L\xF6schen", "&Elimina", "&Borrar", "&Verwijderen"}},
    {14160,
     {"&New", "&New",
      "&Cr\xE9"
      "er",
      "&Neu", "&Nuova", "&Nuevo", "&Nieuw"}},
    {14170, {"&Help", "&Help", "&Aide", "&Hilfe", "&Help", "&Ayuda", "&Help"}},
    {14180,
     {"&Back", "&Back",
      "&Pr\xE9"
      "c\xE9"
      "dent",
      "&Zur\xFC"
      "ck",
      "&Precedente", "&Anterior", "&Terug"}},
    {14190,
     {"&Next", "&Next", "&Suivant",
      "&N\xE4"
      "chst",
      "&Successivo", "&Siguiente", "Volgen&de"}},
    {14200,
     {"User Name", "User Name", "Nom", "Name", "Nome Utente", "Nombre del Usuario",
      "Naam Gebruiker"}},
    {14210,
     {"Company Name", "Company Name", "Organisation", "Firma", "Name Azienda",
      "Nombre de la Empresa", "Bedrijfsnaam"}},
    {14220, {"Path:", "Path:", "Chemin d'acc\xE8s:", "Pfad:", "Path:", "Camino:", "Pad:"}},
    {14230, {"&Browse", "&Browse", "&Parcourir", "&Durchsuchen", "", "&Visualizar", ""}},
    {14240,
     {"Current Directory:", "Current Directory:", "R\xE9pertoire courant:",
      "Aktuelles Verzeichnis:", "", "Directorio Actual:", ""}},
    {14250,
     {"Directories:", "Directories:", "R\xE9pertoires:", "Verzeichnisse:", "", "Directorios:", ""}},
    {14260, {"Drives:", "Drives:", "Lecteurs:", "Laufwerke:", "", "Unidades:", ""}},
};

// An empty optional means no language is chosen yet, which differs from index 0. Being a
// function-local static, it is built at the first call and does not depend on initialization order
// across source files.
std::optional<int>& chosen() {
  static std::optional<int> index;
  return index;
}

}  // namespace

// Yields only 0 to 3; Italian, Spanish and Dutch have to come from SetLanguage or an explicit
// index.
int LanguageIndexForCountry(int country) {
  switch (country) {
    case 1:
    case 2:
      return kUsEnglish;
    case 33:
      return kFrench;
    case 49:
      return kGerman;
    default:
      return kUkEnglish;
  }
}

int CurrentLanguage() {
  auto& index = chosen();
  // The result is stored, so a later change of WIN.INI goes unnoticed until ResetLanguage. Without
  // an entry, 44 reaches the default case and gives index 0.
  if (!index) index = LanguageIndexForCountry(ReadWinIniInt("Intl", "iCountry", 44));
  return *index;
}

void SetLanguage(int index) {
  if (index >= 0 && index < kLanguageCount) chosen() = index;
}

void ResetLanguage() { chosen().reset(); }

std::string LanguageText(int base) { return LanguageText(base, CurrentLanguage()); }

std::string LanguageText(int base, int index) {
  // An index out of range counts as 0, which keeps the array access below in bounds.
  if (index < 0 || index >= kLanguageCount) index = 0;
  for (const auto& row : kTexts) {
    if (row.base != base) continue;
    const std::string_view text = row.texts[static_cast<std::size_t>(index)];
    // Base 14230 with index 4 holds an empty text, so the result is "&Browse" from column 0.
    return std::string(text.empty() ? row.texts[0] : text);
  }
  return {};
}

}  // namespace setupsupport
