#pragma once
// Everything the link works on, handed as one object to whoever talks to the transmitter: the
// comm driver, the line state (port, FrameBuffer, line log), the line settings and the status
// panel. The program has one, programLink(), over the run's global records; a test builds its
// own over records and a driver of its own.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "kvtx/link/comm_driver.h"
#include "kvtx/link/link_settings.h"
#include "kvtx/link/link_state.h"
#include "kvtx/link/serial_port.h"
#include "kvtx/link/status_panel_target.h"

namespace kvtx {

class LinkContext {
 public:
  LinkContext(CommDriver& driver, LinkState& state, LinkSettings& settings);
  LinkContext(const LinkContext&) = delete;
  LinkContext& operator=(const LinkContext&) = delete;

  CommDriver& driver() const { return driver_; }
  LinkState& state() const { return state_; }
  LinkSettings& settings() const { return settings_; }
  FrameBuffer& frameBuffer() const { return state_.frameBuffer; }
  LinkMode mode() const { return settings_.mode; }
  std::uint8_t pollingAddress() const {
    return static_cast<std::uint8_t>(settings_.pollingAddress);
  }
  bool portOpen() const { return state_.portOpen; }

  // The status panel the HART status bytes are shown in; null (the default) drops them.
  void setStatusPanel(StatusPanelTarget* panel) { panel_ = panel; }
  StatusPanelTarget* statusPanel() const { return panel_; }
  // Called after every logged transfer (the log pane repaints); empty for none.
  void setLineLogObserver(std::function<void()> observer) {
    lineLogObserver_ = std::move(observer);
  }

  // Told of every logged transfer, with its entry in the line log and its bytes (the frame list
  // beside the line monitor); empty for nobody.
  using TransferObserver =
      std::function<void(const LineLogEntry& entry, std::span<const std::uint8_t> bytes)>;
  void setTransferObserver(TransferObserver observer) { transferObserver_ = std::move(observer); }

  // Told when openPort fails because this user may not open the port's device (the dialogs
  // show how to get the permission); empty for nobody.
  using AccessProblemObserver =
      std::function<void(std::string_view port, const w16::DeviceAccessProblem& problem)>;
  void setAccessProblemObserver(AccessProblemObserver observer) {
    accessProblemObserver_ = std::move(observer);
  }

  // Opens the device of settings().portIndex and sets the line from the settings. The caller
  // sets the port-open flag.
  bool openPort();
  // The closing sequence, in the form `steps` gives; clears the port-open flag.
  void closePort(ClosingSteps steps = {});
  // CloseComm alone: the device goes, the port-open flag stays for its owner to clear.
  void closeDevice();

  // Writes `count` bytes from the start of FrameBuffer and logs them. Returns the count written.
  int writeFrame(int count);
  // Reads what has arrived (at most `maximum`, at most 100) into FrameBuffer; a non-empty read
  // is logged and its HART preamble normalised. Returns the count now valid in FrameBuffer.
  int readFrame(int maximum);
  // Straight WriteComm / ReadComm of the caller's bytes: not logged, nothing normalised.
  // With an echoing adapter (settings().adapterEcho) every read, of both kinds, first drops the
  // echo of what was written: the bytes that repeat the writes not yet echoed, from the start
  // of the read (a transcript line "link COM1 echo dropped 15 bytes" says so).
  int writeRaw(std::span<const std::uint8_t> bytes);
  int readRaw(std::span<std::uint8_t> bytes);

  void setLineDirection(LineTurn turn, LinePolarity polarity = LinePolarity::ByMode);
  // GetCommError on the open port; the status goes to state().comStat.
  std::uint16_t readCommError();
  // GetCommError until the output queue is empty, letting the clock move meanwhile; at most
  // the queue's line time and a second more. False when the queue did not empty.
  bool drainOutput();

  // The two status bytes of a HART reply, to the status panel.
  void showHartStatus(std::uint8_t status1, std::uint8_t status2);

  // One transcript line "link COMn <what>" (a reply the frame checks refused, and why).
  void note(std::string_view what) const;

 private:
  void logTransfer(LineDirection direction, int count);
  void expectEcho(std::span<const std::uint8_t> written);
  // Drops the echo from the start of the `count` bytes read; returns the count left.
  int dropEcho(std::uint8_t* bytes, int count);

  CommDriver& driver_;
  LinkState& state_;
  LinkSettings& settings_;
  StatusPanelTarget* panel_ = nullptr;
  std::function<void()> lineLogObserver_;
  AccessProblemObserver accessProblemObserver_;
  TransferObserver transferObserver_;
  std::vector<std::uint8_t> expectedEcho_;  // written, not yet echoed
};

// The program's link: the w16 comm service, linkState(), linkSettings().
LinkContext& programLink();

}  // namespace kvtx
