/*
 * Keeps the program's texts in one constant table sorted by id and finds them by binary search.
 * The order is checked at compile time, since the search depends on it.
 */
#include "resources/kvtx/kvtx_strings.h"

#include <algorithm>

namespace kvtx::resources {
namespace {

// Raw numbers are command ids from menu_id, so a prompt is found under its command: 32774 is
// kPort. The template string is split at the newlines by position, so none of its seven parts may
// be dropped or moved.
constexpr StringEntry kStrings[] = {
    {string_id::kDocumentTemplate,
     "KVTX WIN 5.33 \nKvtx\nKVTX\nDane Kvtx(*.prg)\n.prg\nDane Kvtx\nDane Kvtx"},
    {32774, "Wybierz port szeregowy"},
    {32775, "Wysyła wpisaną komendę HART"},
    {32778, "Monitor transmisji"},
    {32781, "Przywraca fabryczną kalibrację"},
    {32786, "Tekst ASCII zapisany w przetworniku"},
    {string_id::kApplicationTitle, "KVTX WIN"},
    {string_id::kIdleMessage, "Wciśnij F1, aby uzyskać pomoc "},
    {string_id::kHelpModeMessage, "Wybierz obiekt, dla którego chcesz uzyskać pomoc"},
    {57600, "Otwórz nowy dokument"},
    {57601, "Otwórz instniejący dokument"},
    {57603, "Zachowaj aktywny dokument"},
    {57604, "Zachowaj aktywny dokument z nową nazwą"},
    {57607, "Drukuje ustawienia przetwornika"},
    {57616, "Otwórz ten dokument"},
    {57617, "Otwórz ten dokument"},
    {57618, "Otwórz ten dokument"},
    {57619, "Otwórz ten dokument"},
    {57664, "Wyświetl informacje o programie i numer wersji"},
    {57665, "Wyjście z aplikacji"},
    {57666, "Lista haseł pomocy"},
    {57667, "Wyświetl instrukcje jak używać pomocy"},
    {57668, "Kliknij element okna aby wyswietlić pomoc."},
    {57669, "Wyświetl pomoc"},
    {string_id::kIndicatorCaps, "CAPS"},
    {string_id::kIndicatorNum, "NUM"},
    {string_id::kIndicatorScroll, "SCR"},
};

// Equal ids pass this check; loadString() would then return the first of them.
static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const StringEntry& a, const StringEntry& b) {
                               return a.id < b.id;
                             }));

}  // namespace

std::span<const StringEntry> stringTable() { return kStrings; }

std::string_view loadString(int id) {
  const auto found =
      std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                       [](const StringEntry& entry, int key) { return entry.id < key; });
  // The end test comes first, as an id above 59139 leaves nothing to read. For 57602 the search
  // stops at 57603, the ids differ, and the result is empty.
  return found != std::end(kStrings) && found->id == id ? found->text : std::string_view{};
}

}  // namespace kvtx::resources
