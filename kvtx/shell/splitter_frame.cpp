/*
 * Builds the main window and routes its menu commands. createMainWindow settles the access
 * decision first, because window placement, toolbar, log row and command states all follow from
 * it, and then creates the bars, the splitter with view and log pane, and finally the document.
 * Commands go to the document, then to the frame's own cases, then to the dialogs found through
 * dialogCommand. The link, model and access records are shared program state, which the mode and
 * family commands change together with the menu marks.
 */
#include "kvtx/shell/splitter_frame.h"

#include <algorithm>

#include "kvtx/link/link_context.h"
#include "kvtx/shell/access_decision.h"
#include "kvtx/shell/command_table.h"
#include "kvtx/shell/configuration_report.h"
#include "kvtx/shell/kvtx_settings.h"
#include "kvtx/shell/password_dialogs.h"
#include "kvtx/shell/port_dialog.h"
#include "kvtx/shell/transmitter_config.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_menu.h"
#include "resources/kvtx/kvtx_resources.h"
#include "resources/kvtx/kvtx_strings.h"
#include "resources/kvtx/toolbar_bitmap.h"
#include "w16/core/environment.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/resources.h"

namespace kvtx {
namespace {

using namespace resources::menu_id;

constexpr w16::SIZE kToolbarButton{60, 60};
constexpr w16::SIZE kToolbarImage{50, 50};
constexpr int kToolbarHeight = 65;

std::string documentTemplate() { return w16::loadString(resources::string_id::kDocumentTemplate); }

// The transmitter commands that start with an empty line log.
bool clearsLineLog(int id) {
  constexpr int kIds[] = {kInitialization,  kDisplay,       kProgramming,
                          kCalibration,     kSensor,        kText,
                          kOutputCurrent,   kLineMonitor,   kHartCommand,
                          kFactorySettings, kRegistersRead, kRegistersWrite};
  return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

// The port dialog on the port index of KVTX.INI; on OK the choice is written back.
void choosePort(w16::Window& owner) {
  // Read afresh, so the dialog starts from the stored port and not from a value changed in memory
  // since.
  linkSettings().portIndex = static_cast<std::int16_t>(settings::read(settings::kPort));
  PortDialog dialog(&owner);
  if (dialog.runModal() == w16::IDOK)
    (void)settings::write(settings::kPort, linkSettings().portIndex);
}

void check(w16::Menu& menu, int id, bool on) {
  menu.CheckMenuItem(id, on ? w16::MF_CHECKED : w16::MF_UNCHECKED);
}

}  // namespace

CSplitterFrame::CSplitterFrame() {
  // kInitialization has a case in onCommand but is not listed here; handlesCommand accepts it
  // through its dialogCommand entry.
  handleCommands(
      {kAppAbout, kFilePrint, kPasswords, kPort, kModeHart, kModeRs485, kFamilyKvtx, kFamilyRqns});
  setName("main");
}

CSplitterFrame::~CSplitterFrame() {
  // The observer holds this frame's pointer and must be gone before the frame is.
  setFamilyCheckObserver({});
  // The link keeps a raw pointer to the panel. It is reset just when it still points to this
  // frame's panel, so a panel set by another owner stays.
  if (statusPanel_ && programLink().statusPanel() == statusPanel_.get())
    programLink().setStatusPanel(nullptr);
  // Done in the destructor body, while the view, the log pane and the other members still exist.
  destroy();
}

void CSplitterFrame::decideAccess() {
  const PasswordSettings stored = settings::readPasswordSettings();
  std::string entered;
  // With handling off no dialog appears and the entered password stays empty. The dialog's result
  // is not examined: it clears enteredPassword on opening, so a cancelled entry arrives here as an
  // empty one.
  if (stored.handlingOn()) {
    PasswordEntryDialog dialog;
    dialog.runModal();
    entered = transmitterConfig().enteredPassword;
  }
  // Ended in createMainWindow, on the failure path of createFrame as well as on the normal one; a
  // new early return between them would need its own endWaitCursor.
  w16::beginWaitCursor();
  accessDecision() = kvtx::decideAccess(stored, entered);
}

void CSplitterFrame::createToolbarOfLevel() {
  // A toolbar that cannot be made or loaded stays without buttons; creation goes on.
  if (!createToolbar()) return;
  if (loadToolbarBitmap(resources::kToolbarBitmapId)) {
    // The button set depends on the access level, so decideAccess must have run before.
    const ToolbarCommands commands = toolbarCommands(accessDecision().toolbar);
    toolbar()->SetButtons(std::vector<int>(commands.begin(), commands.end()));
  }
  toolbar()->SetSizes(kToolbarButton, kToolbarImage);
  toolbar()->SetHeight(kToolbarHeight);
}

bool CSplitterFrame::createSplitter() {
  const w16::ScreenSize screen = w16::screenSize();
  const int fullScreenHeight = screen.height - kCaptionHeight;
  // The splitter comes first because the view and the pane are created into it; the first failure
  // stops the rest.
  if (!createStaticSplitter(2) || !view_.createView(*this) || !logPane_.createPane(*this))
    return false;
  // The log row opens only for the service code.
  const int viewHeight =
      accessDecision().serviceCode ? fullScreenHeight / 10 * 6 : fullScreenHeight;
  // With the service code the view gets six tenths of the height, divided before multiplying: 585
  // gives 58 * 6 = 348. Otherwise it gets the full height.
  splitter()->SetRowInfo(0, viewHeight, w16::StaticSplitter::kDefaultMinimum);
  splitter()->SetRowInfo(1, 0, w16::StaticSplitter::kDefaultMinimum);
  // setPane lays the rows out in the client size the view measured (a headless run: the
  // window's less its frame); a layout for the estimate would leave a band above the status bar.
  if (!setPane(0, view_) || !setPane(1, logPane_)) return false;
  setActiveView(&view_);
  return true;
}

bool CSplitterFrame::createMainWindow() {
  // Has to be first: the next line and the later steps read accessDecision().
  decideAccess();
  const WindowPlacement& placement = accessDecision().placement;
  if (!createFrame(w16::DocumentStrings::parse(documentTemplate()).windowTitle,
                   {placement.x, placement.y, placement.width, placement.height},
                   resources::kMainMenuId, resources::kMainMenuId)) {
    w16::endWaitCursor();
    return false;
  }
  createToolbarOfLevel();
  const bool parts =
      createStatusBar({w16::StatusBar::ID_SEPARATOR_PANE, w16::ID_INDICATOR_CAPS,
                       w16::ID_INDICATOR_NUM, w16::ID_INDICATOR_SCRL}) &&
      createDialogBar(resources::dialog_id::kStatusPanel, resources::dialog_id::kStatusPanel);
  if (parts) {
    statusBar()->setIdleMessage(w16::loadString(resources::string_id::kIdleMessage));
    statusBar()->showIdleMessage();
    statusPanel_ = std::make_unique<StatusPanel>(*this);
    // The link gets a plain pointer while the frame keeps ownership; the destructor takes it back.
    programLink().setStatusPanel(statusPanel_.get());
  }
  linkSettings().pollingAddress =
      static_cast<std::int16_t>(settings::read(settings::kPollingAddress));
  w16::endWaitCursor();
  // Tested this late so that the wait cursor is ended on failure too.
  if (!parts) return false;
  characteristicTable().values.fill(0.0f);
  if (!createSplitter()) return false;
  // Registered once the menu exists, as showFamily sets its check marks. The captured this is why
  // onDestroy and the destructor both remove the observer.
  setFamilyCheckObserver([this](Family family) { showFamily(family); });
  // Created last. Until then documents_ is null, which onCommand, newDocument and openDocument
  // allow for.
  documents_ = std::make_unique<w16::SingleDocument>(*this, document_, documentTemplate(),
                                                     std::string(settings::kProfileFile));
  return true;
}

void CSplitterFrame::onDestroy() {
  // showFamily uses the menu, so the observer is removed before the base class handles the
  // destruction.
  setFamilyCheckObserver({});
  w16::Frame::onDestroy();
}

bool CSplitterFrame::handlesCommand(int id) const {
  // Commands with an entry in dialogCommand count as handled even though the constructor does not
  // list them.
  return w16::Frame::handlesCommand(id) || dialogCommand(id) != nullptr;
}

void CSplitterFrame::onUpdateCommand(int id, w16::CommandState& state) {
  // Access can just take a command away; one that is available keeps the state it came with.
  if (!accessDecision().commandAvailable(id)) state.enabled = false;
}

void CSplitterFrame::onCommand(int id, int notify) {
  // The file commands and the recent files; the view repaints from the record afterwards.
  if (documents_ && documents_->onCommand(id)) {
    view_.invalidate();
    return;
  }
  switch (id) {
    case kAppAbout:
      w16::Dialog(resources::dialog_id::kAbout, this).runModal();
      return;
    case kFilePrint:
      printConfiguration(*this, documents_ ? documents_->documentTitle() : std::string(),
                         transmitterConfig());
      return;
    case kInitialization:
      initialization();
      return;
    case kPasswords: {
      PasswordChangeDialog dialog(this);
      dialog.runModal();
      return;
    }
    case kPort:
      choosePort(*this);
      return;
    case kModeHart:
      switchToHart();
      return;
    case kModeRs485:
      switchToRs485();
      return;
    case kFamilyKvtx:
      chooseFamily(Family::Kvtx2X);
      return;
    case kFamilyRqns:
      chooseFamily(Family::Rqns22);
      return;
    default:
      break;
  }
  if (const DialogCommand* command = dialogCommand(id)) {
    // Cleared before the command runs, so the log holds the traffic of this command and not of the
    // one before.
    if (clearsLineLog(id)) linkState().lineLog.clear();
    (*command)(*this);
    return;
  }
  w16::Frame::onCommand(id, notify);
}

void CSplitterFrame::newDocument() {
  if (documents_) documents_->onFileNew();
  view_.invalidate();
}

bool CSplitterFrame::openDocument(const std::string& path) {
  // A failed open returns before the repaint and leaves the view as it is.
  if (!documents_ || !documents_->openDocumentFile(path)) return false;
  view_.invalidate();
  return true;
}

void CSplitterFrame::initialization() {
  // Cleared here because onCommand's switch returns before the clearsLineLog test is reached.
  linkState().lineLog.clear();
  linkSettings().portIndex = static_cast<std::int16_t>(settings::read(settings::kPort));
  // A negative index means that no port has been chosen yet, so the user is asked before the link
  // is used.
  if (linkSettings().portIndex < 0) choosePort(*this);
  (void)settings::write(settings::kPollingAddress, linkSettings().pollingAddress);
  invalidate();
  // The mode comes from the profile. RS-485 goes with the newer memory layout, so that flag is set
  // here as in switchToRs485; the HART branch leaves the layout alone.
  if (settings::read(settings::kRs485) == 1) {
    linkSettings().mode = LinkMode::Rs485;
    check(menu(), kModeRs485, true);
    check(menu(), kModeHart, false);
    transmitterModel().newerLayout = 1;
    linkSettings().baudIndex =
        static_cast<std::int16_t>(settings::baudIndexFromProfile(settings::read(settings::kBaud)));
  } else {
    linkSettings().mode = LinkMode::Hart;
  }
  linkSettings().replyChecks =
      settings::replyChecksFromProfile(settings::read(settings::kReplyChecks));
  linkSettings().adapterEcho =
      settings::adapterEchoFromProfile(settings::read(settings::kAdapterEcho));
  // Comes last, so the command finds port, mode, baud index, reply checks and echo already set.
  if (const DialogCommand* command = dialogCommand(kInitialization)) (*command)(*this);
}

void CSplitterFrame::switchToHart() {
  LinkSettings& link = linkSettings();
  link.mode = LinkMode::Hart;
  check(menu(), kModeRs485, false);
  check(menu(), kModeHart, true);
  link.turnaroundDelay = kHartTurnaroundDelay;
  (void)settings::write(settings::kRs485, 0);
  // Reset in memory alone; the baud index in the profile stays until switchToRs485 writes it.
  link.baudIndex = 0;
}

void CSplitterFrame::switchToRs485() {
  LinkSettings& link = linkSettings();
  link.mode = LinkMode::Rs485;
  check(menu(), kModeRs485, true);
  check(menu(), kModeHart, false);
  // A starting value, which remains in force if the baud index turns out to lie outside 0 to 3
  // below.
  link.turnaroundDelay = 5;
  transmitterModel().newerLayout = 1;
  (void)settings::write(settings::kRs485, 1);
  // The line settings dialog may be absent, and it returns nothing when not confirmed; in both
  // cases baud index and parity keep their values. Coming from HART, the baud index is then 0.
  if (const LineSettingsDialog* dialog = lineSettingsDialog()) {
    if (const auto choice = (*dialog)(*this)) {
      link.baudIndex = choice->baudIndex;
      link.parity = choice->parity;
    }
  }
  // Written whether the dialog was confirmed or not.
  (void)settings::write(settings::kBaud, link.baudIndex);
  // Guards the lookup by baud index, and comes after the dialog because the choice decides the
  // delay.
  if (link.baudIndex >= 0 && link.baudIndex < 4)
    link.turnaroundDelay = rs485TurnaroundDelay(link.baudIndex);
}

void CSplitterFrame::chooseFamily(Family family) {
  // The model is changed here and not in showFamily, which the family observer also calls just to
  // bring the menu marks up to date.
  transmitterModel().rqnsFamily = family == Family::Rqns22 ? 1 : 0;
  showFamily(family);
}

void CSplitterFrame::showFamily(Family family) {
  check(menu(), kFamilyKvtx, family == Family::Kvtx2X);
  check(menu(), kFamilyRqns, family == Family::Rqns22);
}

}  // namespace kvtx
