// SHOWBACKDROP( and SHOWCUECARD(: a backdrop object in the main window, a cue card over it.

#include "scrx16/actions/object_screens.h"

#include "scrx16/actions/actions.h"
#include "scrx16/actions/main_window.h"
#include "scrx16/actions/user_object_table.h"
#include "w16/ui/constants.h"

namespace scrx16 {
namespace {

// SHOWBACKDROP( name ): the main window shown maximised with that backdrop object.
Code HandleShowBackdrop(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::string name = run.TakeString(0);
  const UserObject* object = run.state<UserObjectTable>().Find(name);
  if (object == nullptr) return kErrObjectNotFound;
  if (object->kind != ObjectKind::Backdrop) return kErrNotBackdropObject;
  BackdropWindow* main = MainBackdrop(run);
  if (main == nullptr) return kOk;
  main->setStyle(main->style() | w16::WS_MAXIMIZE);
  main->show(true);
  return main->SetBackdrop(name);
}

// SHOWCUECARD( name ): that cue card object shown (the one shown before closed); an empty name
// closes the shown card, the name of the card shown (same letter case) leaves it as it is.
Code HandleShowCueCard(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::string name = run.TakeString(0);
  if (name.empty()) {
    CloseCueCard(run);
    return kOk;
  }
  if (const CueCardWindow* shown = ShownCueCardWindow(run); shown && shown->shownName() == name)
    return kOk;
  const UserObject* object = run.state<UserObjectTable>().Find(name);
  if (object == nullptr) return kErrObjectNotFound;
  if (object->kind != ObjectKind::CueCard) return kErrNotCueCardObject;
  CloseCueCard(run);
  BackdropWindow* main = MainBackdrop(run);
  if (main == nullptr) return kOk;
  auto card = std::make_unique<CueCardWindow>(run, name);
  if (card->create(*main, *object)) run.state<ShownCueCard>().window = std::move(card);
  return kOk;
}

}  // namespace

void CloseCueCard(Interpreter& run) {
  auto& shown = run.state<ShownCueCard>();
  if (!shown.window) return;
  shown.window->destroy();
  shown.window.reset();
  run.host.pumpMessages();
}

void InstallObjectScreens(Interpreter& run) {
  InstallCommands(run,
                  {{kw::SHOWBACKDROP, HandleShowBackdrop}, {kw::SHOWCUECARD, HandleShowCueCard}});
  run.setTidyHook(TidyStep::CueCard, [&run] { CloseCueCard(run); });
}

}  // namespace scrx16
