/*
 * Holds one constant table of dialog strings per language and the program-wide choice between
 * them. The choice is kept as a function, so a fixed language and one worked out at each call take
 * the same path. The setters replace that function, commonDialogLanguage calls it, and
 * commonDialogTexts turns the result into a reference to a table. Until a setter has run the
 * function is empty and the answer is English.
 */
#include "w16/ui/commondialog_texts.h"

#include <utility>

namespace w16 {

namespace {

// The tables are filled by position, and every field is a string_view, so two swapped strings
// still compile: keep the order of CommonDialogTexts. The replace text starts with a space because
// it is joined straight to the path. An ampersand marks the letter after it as the mnemonic.
constexpr CommonDialogTexts kEnglish{
    "Open",
    "Save As",
    "File &Name:",
    "&Directories:",
    "List Files of &Type:",
    "Dri&ves:",
    "OK",
    "Cancel",
    "The above file name is invalid.",
    "File not found.\nPlease verify the correct filename was given.",
    " already exists.\nDo you want to replace it?",
    "Print",
    "&Printer:",
    "Orientation",
    "Po&rtrait",
    "&Landscape",
    "&Copies:",
    "PDF file"};

// Mnemonics need to differ only within one dialog: K serves both the directories label of the file
// dialog and the copies label of the print dialog.
constexpr CommonDialogTexts kPolish{
    "Otwórz",
    "Zapisz jako",
    "Nazwa &pliku:",
    "&Katalogi:",
    "Pliki &typu:",
    "&Napędy:",
    "OK",
    "Anuluj",
    "Powyższa nazwa pliku jest nieprawidłowa.",
    "Nie znaleziono pliku.\nSprawdź, czy podano poprawną nazwę pliku.",
    " już istnieje.\nCzy zastąpić ten plik?",
    "Drukuj",
    "&Drukarka:",
    "Orientacja",
    "&Pionowa",
    "Po&zioma",
    "&Kopie:",
    "Plik PDF"};

constexpr CommonDialogTexts kFrench{
    "Ouvrir",
    "Enregistrer sous",
    "&Nom de fichier :",
    "&Répertoires :",
    "&Types de fichiers :",
    "&Lecteurs :",
    "OK",
    "Annuler",
    "Ce nom de fichier n'est pas valide.",
    "Fichier introuvable.\nVérifiez que le nom de fichier est correct.",
    " existe déjà.\nVoulez-vous le remplacer ?",
    "Imprimer",
    "&Imprimante :",
    "Orientation",
    "&Portrait",
    "Pa&ysage",
    "&Copies :",
    "Fichier PDF"};

constexpr CommonDialogTexts kGerman{"Öffnen",
                                    "Speichern unter",
                                    "Datei&name:",
                                    "&Verzeichnisse:",
                                    "Datei&typ:",
                                    "&Laufwerke:",
                                    "OK",
                                    "Abbrechen",
                                    "Der obige Dateiname ist ungültig.",
                                    "Datei nicht gefunden.\nBitte überprüfen Sie den Dateinamen.",
                                    " ist bereits vorhanden.\nSoll die Datei ersetzt werden?",
                                    "Drucken",
                                    "&Drucker:",
                                    "Format",
                                    "&Hochformat",
                                    "&Querformat",
                                    "&Exemplare:",
                                    "PDF-Datei"};

constexpr CommonDialogTexts kItalian{
    "Apri",
    "Salva con nome",
    "&Nome file:",
    "&Directory:",
    "&Tipo file:",
    "&Unità:",
    "OK",
    "Annulla",
    "Il nome di file indicato non è valido.",
    "File non trovato.\nVerificare che il nome del file sia corretto.",
    " esiste già.\nSostituirlo?",
    "Stampa",
    "&Stampante:",
    "Orientamento",
    "&Verticale",
    "&Orizzontale",
    "&Copie:",
    "File PDF"};

constexpr CommonDialogTexts kSpanish{
    "Abrir",
    "Guardar como",
    "&Nombre de archivo:",
    "&Directorios:",
    "&Tipo de archivo:",
    "&Unidades:",
    "Aceptar",
    "Cancelar",
    "El nombre de archivo indicado no es válido.",
    "No se encontró el archivo.\nCompruebe que el nombre del archivo es correcto.",
    " ya existe.\n¿Desea reemplazarlo?",
    "Imprimir",
    "&Impresora:",
    "Orientación",
    "&Vertical",
    "&Horizontal",
    "&Copias:",
    "Archivo PDF"};

constexpr CommonDialogTexts kDutch{
    "Openen",
    "Opslaan als",
    "Bestands&naam:",
    "&Directory's:",
    "Bestands&type:",
    "&Stations:",
    "OK",
    "Annuleren",
    "Deze bestandsnaam is ongeldig.",
    "Bestand niet gevonden.\nControleer of de juiste bestandsnaam is opgegeven.",
    " bestaat al.\nWilt u het vervangen?",
    "Afdrukken",
    "&Printer:",
    "Afdrukstand",
    "&Staand",
    "&Liggend",
    "&Exemplaren:",
    "PDF-bestand"};

// A static inside the function is built on first use, so a setter called while other globals are
// being initialised still finds it ready.
std::function<DialogLanguage()>& languageSource() {
  static std::function<DialogLanguage()> source;
  return source;
}

}  // namespace

// The reference is to a constant with static storage, so callers may keep it, but it does not
// follow a later change of language.
const CommonDialogTexts& commonDialogTexts(DialogLanguage language) {
  switch (language) {
    case DialogLanguage::Polish:
      return kPolish;
    case DialogLanguage::French:
      return kFrench;
    case DialogLanguage::German:
      return kGerman;
    case DialogLanguage::Italian:
      return kItalian;
    case DialogLanguage::Spanish:
      return kSpanish;
    case DialogLanguage::Dutch:
      return kDutch;
    // English shares the final return with values outside the enumeration. Without a default
    // label, compilers can warn when a new language has no case here.
    case DialogLanguage::English:
      break;
  }
  return kEnglish;
}

// The value is captured by copy, so the stored function gives the same language until a setter
// runs again.
void setCommonDialogLanguage(DialogLanguage language) {
  languageSource() = [language] { return language; };
}

// Passing an empty function brings back the English default. Whatever the function captures must
// outlive its use here.
void setCommonDialogLanguage(std::function<DialogLanguage()> source) {
  languageSource() = std::move(source);
}

// Tests whether a function is stored, then calls it; nothing is cached, so two calls may give
// different languages.
DialogLanguage commonDialogLanguage() {
  return languageSource() ? languageSource()() : DialogLanguage::English;
}

}  // namespace w16
