/*
 * Tests DDE conversations from connect through execute to disconnect. The first tests keep client
 * and server in one process, where the server's callback records what reaches it. The others start
 * a server program inside the same temporary root and follow it through the log file it writes,
 * waiting until that log or the program registry shows the expected state. Order matters there:
 * the log's path goes into the environment before the program starts, and TearDown ends the peers
 * before it closes the client.
 */
#include "w16/core/dde.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/pump_until.h"
#include "tests/support/temp_root.h"
#include "w16/core/process.h"
#include "w16/core/process_registry.h"
#include "w16/core/root.h"
#include "w16/core/window_registry.h"

namespace {

namespace fs = std::filesystem;

using w16::testing::pumpUntil;

class Dde : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(w16::DdeInitialize(&client, {}, w16::APPCMD_CLIENTONLY), w16::DMLERR_NO_ERROR);
  }
  void TearDown() override { w16::DdeUninitialize(client); }

  w16::testing::TempRoot root;
  std::uint32_t client = 0;
};

// Client and server in one process: the server's callback sees the connect, each execute and
// the disconnect; what it refuses fails at the client.
TEST_F(Dde, ConnectExecuteAndDisconnectWithinOneProcess) {
  std::vector<std::string> seen;
  std::uint32_t server = 0;
  ASSERT_EQ(w16::DdeInitialize(
                &server,
                [&](const w16::DdeTransaction& transaction) -> std::uint32_t {
                  seen.push_back(std::to_string(transaction.type) + " " + transaction.service +
                                 "/" + transaction.topic + " " + transaction.data);
                  // Any value but 0 accepts the connection, so only the topic NONE is turned away.
                  if (transaction.type == w16::XTYP_CONNECT) return transaction.topic != "NONE";
                  return transaction.data == "[bad]" ? w16::DDE_FNOTPROCESSED : w16::DDE_FACK;
                },
                0),
            w16::DMLERR_NO_ERROR);
  ASSERT_TRUE(w16::DdeNameService(server, "PROGMAN", w16::DNS_REGISTER));
  EXPECT_FALSE(w16::DdeNameService(client, "OTHER", w16::DNS_REGISTER))
      << "a client-only instance registers no service";
  EXPECT_EQ(w16::DdeGetLastError(client), w16::DMLERR_DLL_USAGE);

  EXPECT_EQ(w16::DdeConnect(client, "progman", "NONE"), 0u) << "the server refuses the topic";
  EXPECT_EQ(w16::DdeGetLastError(client), w16::DMLERR_NO_CONV_ESTABLISHED);
  const w16::HCONV conversation = w16::DdeConnect(client, "progman", "PROGMAN");
  ASSERT_NE(conversation, 0u) << "service names compare without case";

  // Starts at 1, so the DDE_FACK expected below must have been stored by the transaction.
  std::uint32_t status = 1;
  EXPECT_TRUE(w16::DdeClientTransaction("[Reload()]", conversation, w16::CF_TEXT, w16::XTYP_EXECUTE,
                                        4000, &status));
  EXPECT_EQ(status, w16::DDE_FACK);
  EXPECT_FALSE(w16::DdeClientTransaction("[bad]", conversation, w16::CF_TEXT, w16::XTYP_EXECUTE,
                                         4000, &status));
  EXPECT_EQ(w16::DdeGetLastError(client), w16::DMLERR_NOTPROCESSED);
  EXPECT_TRUE(w16::DdeDisconnect(conversation));
  EXPECT_FALSE(w16::DdeClientTransaction("[Reload()]", conversation, w16::CF_TEXT,
                                         w16::XTYP_EXECUTE, 4000, &status))
      << "a closed conversation";
  EXPECT_FALSE(w16::DdeDisconnect(conversation));

  // The leading numbers are the transaction types: 4194 connect, 16464 execute, 194 disconnect.
  // The service stays in the client's spelling, and connect and disconnect carry no data, so they
  // end in a blank. The execute on the closed conversation is absent because it never reached the
  // server.
  const std::vector<std::string> expected = {"4194 progman/NONE ", "4194 progman/PROGMAN ",
                                             "16464 progman/PROGMAN [Reload()]",
                                             "16464 progman/PROGMAN [bad]", "194 progman/PROGMAN "};
  EXPECT_EQ(seen, expected);

  EXPECT_TRUE(w16::DdeUninitialize(server));
  EXPECT_EQ(w16::DdeConnect(client, "PROGMAN", "PROGMAN"), 0u) << "the service is withdrawn";
}

TEST_F(Dde, NoServerNoConversation) {
  EXPECT_EQ(w16::DdeConnect(client, "PROGMAN", "PROGMAN"), 0u);
  EXPECT_EQ(w16::DdeGetLastError(client), w16::DMLERR_NO_CONV_ESTABLISHED);
  // 12345 is a handle that no DdeConnect here has returned, and the call must fail on it even
  // without a place for the status.
  EXPECT_FALSE(w16::DdeClientTransaction("[Reload()]", 12345, w16::CF_TEXT, w16::XTYP_EXECUTE, 4000,
                                         nullptr));
}

// A server in another process of the root, started with WinExec.
class DdePeer : public Dde {
 protected:
  // From the name PEER.EXE comes the module name PEER, by which stopPeers finds the process.
  // PEER_LOG must be set before WinExec, since a new process takes over the environment as it is
  // when it starts.
  void SetUp() override {
    Dde::SetUp();
    ASSERT_TRUE(w16::ensureRoot());
    fs::copy_file(W16_DDE_PEER, root.driveC() / "WINDOWS" / "PEER.EXE",
                  fs::copy_options::overwrite_existing);
    log = root.path() / "peer.log";
    ::setenv("PEER_LOG", log.c_str(), 1);
  }
  void TearDown() override {
    stopPeers();
    ::unsetenv("PEER_LOG");
    Dde::TearDown();
  }

  // A peer still inside its slow answer is ended here rather than left running.
  void stopPeers() {
    for (const auto& program : w16::process::runningPrograms())
      if (program.module == "PEER") ::kill(program.pid, SIGTERM);
    // kill returns before the process has ended, so this waits until the registry no longer knows
    // it. With no peer running the condition holds at once.
    EXPECT_TRUE(pumpUntil([] { return w16::GetModuleHandle("PEER") == 0; }));
  }

  // Starts the peer and waits until it serves.
  unsigned start(const std::string& mode) {
    // A log left by an earlier start would satisfy the wait below at once. The first line of a new
    // one is "ready", written only after the service is registered, so a test may connect directly
    // after this.
    fs::remove(log);
    const unsigned instance = w16::WinExec("PEER.EXE " + mode + " PROGMAN", w16::SW_SHOW);
    EXPECT_GE(instance, 32u);
    EXPECT_TRUE(pumpUntil([&] { return peerLog().size() >= 1; }));
    return instance;
  }

  // Reads the file anew on each call. While the peer has not yet made it, the stream does not open
  // and the list is empty.
  std::vector<std::string> peerLog() const {
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path log;
};

TEST_F(DdePeer, ExecutesInTheServersProcess) {
  const unsigned instance = start("answer");
  w16::HCONV conversation = w16::DdeConnect(client, "PROGMAN", "PROGMAN");
  ASSERT_NE(conversation, 0u);
  std::uint32_t status = 0;
  EXPECT_TRUE(w16::DdeClientTransaction("[CreateGroup(\"KVTX Win\")]", conversation, w16::CF_TEXT,
                                        w16::XTYP_EXECUTE, 4000, &status));
  EXPECT_EQ(status, w16::DDE_FACK);
  EXPECT_TRUE(w16::DdeDisconnect(conversation));
  // The four lines are ready, connect, execute and disconnect; the peer writes them in its own
  // time, hence the wait.
  ASSERT_TRUE(pumpUntil([&] { return peerLog().size() == 4; }));
  // A second conversation ends the peer; it is left to the end of the instance.
  conversation = w16::DdeConnect(client, "PROGMAN", "PROGMAN");
  ASSERT_NE(conversation, 0u);
  EXPECT_TRUE(w16::DdeClientTransaction("[quit]", conversation, w16::CF_TEXT, w16::XTYP_EXECUTE,
                                        4000, &status));
  ASSERT_TRUE(pumpUntil([&] { return w16::GetModuleUsage(instance) == 0; }));
  const std::vector<std::string> expected = {
      "ready",      "connect PROGMAN PROGMAN", "execute [CreateGroup(\"KVTX Win\")]",
      "disconnect", "connect PROGMAN PROGMAN", "execute [quit]",
      "bye"};
  EXPECT_EQ(peerLog(), expected);
  EXPECT_EQ(w16::DdeConnect(client, "PROGMAN", "PROGMAN"), 0u) << "the server has ended";
}

TEST_F(DdePeer, AServerThatRefusesGivesNoConversation) {
  start("refuse");
  EXPECT_EQ(w16::DdeConnect(client, "PROGMAN", "PROGMAN"), 0u);
  EXPECT_EQ(w16::DdeGetLastError(client), w16::DMLERR_NO_CONV_ESTABLISHED);
}

// A server that never answers in time: the execute times out after exactly 4000 ms of the
// virtual clock, and after 4 s (± 0.1 s) of real time on the real clock.
TEST_F(DdePeer, AnExecuteThatIsNotAnsweredTimesOut) {
  for (const bool virtualClock : {true, false}) {
    SCOPED_TRACE(virtualClock ? "virtual clock" : "real clock");
    if (virtualClock)
      w16::setClock(std::make_unique<w16::VirtualClock>());
    else
      w16::setClock(std::make_unique<w16::RealClock>());
    start("silent");
    const w16::HCONV conversation = w16::DdeConnect(client, "PROGMAN", "PROGMAN");
    ASSERT_NE(conversation, 0u);
    const w16::Milliseconds before = w16::clock().now();
    // Real time is measured in both passes: even on the virtual clock, waiting for another process
    // must last about 4 s and not return at once.
    const w16::RealClock elapsed;
    EXPECT_FALSE(w16::DdeClientTransaction("[Reload()]", conversation, w16::CF_TEXT,
                                           w16::XTYP_EXECUTE, 4000, nullptr));
    const w16::Milliseconds real = elapsed.now();
    EXPECT_EQ(w16::DdeGetLastError(client), w16::DMLERR_EXECACKTIMEOUT);
    if (virtualClock) {
      EXPECT_EQ(w16::clock().now() - before, 4000);
    } else {
      EXPECT_NEAR(static_cast<double>(w16::clock().now() - before), 4000.0, 100.0);
    }
    EXPECT_NEAR(static_cast<double>(real), 4000.0, 100.0);
    w16::DdeDisconnect(conversation);
    // The peer sleeps 10 s over the execute and would still be there when the next pass starts its
    // own under the same service name.
    stopPeers();
  }
  w16::setClock(nullptr);
}

}  // namespace
